/*
 * Drives the ad manager against simulated ad networks and compares the recorded calls, the ads
 * shown and the log lines with exact expectations. A test builds a harness, loads the manager's
 * scene, usually runs a second of frames so that pending loads finish, then runs a manager
 * operation by its bound name. The call record and the list of shown ads keep growing for the life
 * of a harness, so tests that judge one operation note the record's size beforehand. A table of
 * cases covers which network serves each ad moment; the other tests follow single ads through
 * loading, showing, closing and disposal, and a second manager through its short life.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsHarness.hpp"
#include "ads/AdsUnits.hpp"

namespace fttest {
namespace {

using ft::ads::AdMode;
using ft::ads::Network;
using ft::ads::NetworkBehaviour;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds the text under which the simulated networks record a call, so a whole entry can be
// compared at once: network "cached", operation "ShowInterstitial" and argument "Default" give
// "cached.ShowInterstitial(Default)". With no argument the parentheses stay empty.
std::string Call(const char* network, const char* operation, const std::string& argument = "") {
  return std::string(network) + "." + operation + "(" + argument + ")";
}

TEST(AdvertManagerStart, InitialisesTheNetworksInOrderAndHidesBothBanners) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  const std::string& banner = AdsUnits::BANNER_UNIT_ID;
  const std::string& success = AdsUnits::SUCCESS_BANNER_UNIT_ID;
  const std::string& interstitial = AdsUnits::INTERSITIAL_UNIT_ID;
  const std::string& placement = AdsUnits::PLACEMENT_ADS_ID;
  // The match is exact and ordered, so an added, missing or swapped start-up call fails here. A
  // new network call at start-up needs its entry in the right place.
  EXPECT_THAT(h.ads.Calls(),
              ElementsAreArray({
                  Call("video", "Initialize", AdsUnits::VIDEO_ADS_ID),
                  Call("banner", "Initialize", AdsUnits::BANNER_APP_ID),
                  Call("banner", "CreateBanner", banner + " FullWidthBanner Top"),
                  Call("banner", "LoadBanner", banner),
                  Call("banner", "HideBanner", banner),
                  Call("banner", "CreateInterstitial", interstitial),
                  Call("banner", "LoadInterstitial", interstitial),
                  Call("banner", "CreateBanner", success + " MediumRectangle BottomLeft"),
                  Call("banner", "LoadBanner", success),
                  Call("banner", "HideBanner", success),
                  Call("cached", "CacheInterstitial", "Default"),
                  Call("placement", "CreateInterstitial", placement),
                  Call("placement", "Register", "AdvertManager"),
                  Call("placement", "Load", placement),
              }));
  // Only one frame has run so far; the loads requested at start-up need this time to finish.
  h.Seconds(1.0f);
  AdvertManager& manager = h.Manager();
  // Asserted rather than expected, because the lines below dereference both views.
  ASSERT_TRUE(manager.bannerView && manager.SuccessBannerView);
  // Loaded and visible are separate states: a banner hidden at start-up must still be hidden once
  // its load has finished.
  EXPECT_TRUE(manager.bannerView->IsLoaded());
  EXPECT_FALSE(manager.bannerView->IsVisible());
  EXPECT_TRUE(manager.SuccessBannerView->IsLoaded());
  EXPECT_FALSE(manager.SuccessBannerView->IsVisible());
  EXPECT_TRUE(h.Placement().isLoaded);
  // The networks write nothing to the game's log; the game's own handler wrote this.
  EXPECT_THAT(h.log, ElementsAre("Interstitial ad loaded."));
}

TEST(AdvertManagerStart, IdentifiersAreTheBuildSettings) {
  // The expected values are macros and not literals, so the check follows whatever identifiers the
  // build is configured with.
  EXPECT_EQ(AdsUnits::GAME_BUNDLE_ID, FIELDTRIP_GAME_BUNDLE_ID);
  EXPECT_EQ(AdsUnits::VIDEO_ADS_ID, FIELDTRIP_VIDEO_ADS_ID);
  EXPECT_EQ(AdsUnits::BANNER_APP_ID, FIELDTRIP_BANNER_APP_ID);
  EXPECT_EQ(AdsUnits::BANNER_UNIT_ID, FIELDTRIP_BANNER_UNIT_ID);
  EXPECT_EQ(AdsUnits::SUCCESS_BANNER_UNIT_ID, FIELDTRIP_SUCCESS_BANNER_UNIT_ID);
  EXPECT_EQ(AdsUnits::INTERSITIAL_UNIT_ID, FIELDTRIP_INTERSITIAL_UNIT_ID);
  EXPECT_EQ(AdsUnits::PLACEMENT_ADS_ID, FIELDTRIP_PLACEMENT_ADS_ID);
}

// Which ad an ad moment brings for a combination of ready networks. The cached interstitial
// network has nothing cached, so a fallback to it shows as its request.
struct MomentCase {
  // The bound name handed to Run. It must match the registered spelling exactly,
  // "StartInstuctions" included, or the lookup finds no operation.
  const char* operation;
  // A false flag makes the network never fill, so waiting longer would not make it ready.
  bool bannerReady;
  bool videoReady;
  bool placementReady;
  // "banner", "video", "placement", "ask Default", "ask Home Screen" or "nothing".
  const char* outcome;
};

// Lets a failing case print as its inputs, for example "Combo1 B0 V1 P1" for the banner network
// not ready and the other two ready.
std::ostream& operator<<(std::ostream& os, const MomentCase& c) {
  return os << c.operation << " B" << c.bannerReady << " V" << c.videoReady << " P"
            << c.placementReady;
}

class AdMoments : public ::testing::TestWithParam<MomentCase> {};

TEST_P(AdMoments, TryTheNetworksInTheirOrder) {
  const MomentCase& c = GetParam();
  AdsHarness h;
  const auto fill = [](bool ready) {
    return NetworkBehaviour{ready ? NetworkBehaviour::Fill::Loads : NetworkBehaviour::Fill::Never,
                            0.5f};
  };
  // The behaviours are set before the scene loads, because the manager requests its ads while
  // starting.
  h.ads.SetBehaviour(Network::Banner, fill(c.bannerReady));
  h.ads.SetBehaviour(Network::Video, fill(c.videoReady));
  h.ads.SetBehaviour(Network::Placement, fill(c.placementReady));
  h.LoadManager();
  h.Seconds(1.0f);
  // Start-up has already filled the record; from this index on, the entries belong to the
  // operation under test.
  const std::size_t callsBefore = h.ads.Calls().size();

  h.Run(c.operation);

  const std::string outcome = c.outcome;
  const std::vector<std::string> calls(h.ads.Calls().begin() + callsBefore, h.ads.Calls().end());
  // Picks out the show requests to the cached network. The prefix runs up to the opening
  // parenthesis, so the location asked for does not matter here.
  const std::vector<std::string> cachedAsks = [&] {
    std::vector<std::string> asks;
    for (const std::string& call : calls)
      if (call.starts_with("cached.ShowInterstitial(")) asks.push_back(call);
    return asks;
  }();
  // Dropping the four characters of "ask " leaves the location: "ask Home Screen" expects exactly
  // one request, "cached.ShowInterstitial(Home Screen)".
  if (outcome.starts_with("ask ")) {
    EXPECT_THAT(h.ads.Shown(), IsEmpty());
    EXPECT_THAT(cachedAsks, ElementsAre(Call("cached", "ShowInterstitial", outcome.substr(4))));
  } else if (outcome == "nothing") {
    // Stricter than showing no ad: the operation must not make a single network call, so a
    // fallback request would fail here too.
    EXPECT_THAT(h.ads.Shown(), IsEmpty());
    EXPECT_THAT(calls, IsEmpty());
  } else {
    // Once a ready network has shown its ad, the cached network must not be asked as well.
    EXPECT_THAT(h.ads.Shown(), ElementsAre(outcome));
    EXPECT_THAT(cachedAsks, IsEmpty());
  }
}

// The rows take ready networks away one by one to expose the order. Combo1 and Combo4 go banner,
// video, placement; Combo2 goes video, banner, placement. Combo3 passes over a ready video network
// and Combo5 over a ready banner network. MenuStart and Restart have no fallback, while the other
// moments end at the cached network, at "Home Screen" for Home and both StartInstuctions
// operations and at "Default" for the rest.
INSTANTIATE_TEST_SUITE_P(
    EveryMoment, AdMoments,
    ::testing::Values(MomentCase{"MenuStart", true, true, true, "banner"},
                      MomentCase{"MenuStart", false, true, true, "nothing"},
                      MomentCase{"MenuExit", true, true, true, "video"},
                      MomentCase{"MenuExit", true, false, true, "ask Default"},
                      MomentCase{"Home", true, true, true, "placement"},
                      MomentCase{"Home", true, true, false, "ask Home Screen"},
                      MomentCase{"Restart", true, true, true, "banner"},
                      MomentCase{"Restart", false, true, true, "nothing"},
                      MomentCase{"StartInstuctions", true, true, true, "placement"},
                      MomentCase{"StartInstuctions", true, true, false, "ask Home Screen"},
                      MomentCase{"StartInstuctions1", true, true, true, "banner"},
                      MomentCase{"StartInstuctions1", false, true, true, "ask Home Screen"},
                      MomentCase{"Combo1", true, true, true, "banner"},
                      MomentCase{"Combo1", false, true, true, "video"},
                      MomentCase{"Combo1", false, false, true, "placement"},
                      MomentCase{"Combo1", false, false, false, "ask Default"},
                      MomentCase{"Combo2", true, true, true, "video"},
                      MomentCase{"Combo2", true, false, true, "banner"},
                      MomentCase{"Combo2", false, false, true, "placement"},
                      MomentCase{"Combo2", false, false, false, "ask Default"},
                      MomentCase{"Combo3", true, true, true, "banner"},
                      MomentCase{"Combo3", false, true, true, "placement"},
                      MomentCase{"Combo3", false, true, false, "ask Default"},
                      MomentCase{"Combo4", true, true, true, "banner"},
                      MomentCase{"Combo4", false, true, true, "video"},
                      MomentCase{"Combo4", false, false, true, "placement"},
                      MomentCase{"Combo4", false, false, false, "ask Default"},
                      MomentCase{"Combo5", true, true, true, "video"},
                      MomentCase{"Combo5", true, false, true, "placement"},
                      MomentCase{"Combo5", true, false, false, "ask Default"}));

TEST(AdMomentLog, Combo1WritesAdd1BeforeAnyNetworkIsAskedAndCombo4DoesNot) {
  AdsHarness h;
  h.LoadManager();
  // Holds the size of the call record at the moment each log line arrives, which is what lets the
  // test order a log line against network calls.
  std::vector<std::size_t> callsAtLine;
  // This sink takes over from the harness's capture, so it has to append to h.log itself for the
  // checks on the log to keep working.
  ft::SetLogSink([&](std::string_view line) {
    h.log.emplace_back(line);
    callsAtLine.push_back(h.ads.Calls().size());
  });
  const std::size_t before = h.ads.Calls().size();
  h.Run("Combo1");
  EXPECT_THAT(h.log, ElementsAre("add1"));
  EXPECT_THAT(callsAtLine, ElementsAre(before));
  EXPECT_GT(h.ads.Calls().size(), before) << "nothing ready: the cached network is still asked";
  // Combo4 tries the networks in the same order as Combo1; the count staying at one shows that it
  // does not write the line.
  h.Run("Combo4");
  EXPECT_EQ(h.Count("add1"), 1);
}

TEST(AdMomentLog, RightAfterStartCombo3AsksTheCachedNetworkAtTheDefaultLocation) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  // Just one frame of 1/60 s has passed, so even in Ready mode no ad has finished loading and the
  // moment falls through to the cached network.
  h.Run("Combo3");
  EXPECT_EQ(h.ads.Calls().back(), Call("cached", "ShowInterstitial", "Default"));
  EXPECT_THAT(h.ads.Shown(), IsEmpty());
}

TEST(PlacementAd, IsShownOnceThenEveryPlacementMomentGoesToTheCachedNetwork) {
  AdsHarness h(AdMode::Ready);
  // With the cached network never filling, its requests appear in the call record but add nothing
  // to the shown ads, which can then be checked for the placement ad alone.
  h.ads.SetBehaviour(Network::Cached, {NetworkBehaviour::Fill::Never, 0.5f});
  h.LoadManager();
  h.Seconds(1.0f);
  h.Run("StartInstuctions");
  EXPECT_THAT(h.ads.Shown(), ElementsAre("placement"));
  // The flag is cleared by showing the ad, before another frame runs; the impression is looked for
  // one frame later.
  EXPECT_FALSE(h.Placement().isLoaded);
  h.Frames(1);
  EXPECT_EQ(h.Count("Interstitial ad logged impression."), 1);

  // The extra tenth of a second carries the run past the ad's end, so that its close has been
  // reported.
  h.Seconds(ft::ads::SimulatedAdCore::kDefaultAdSeconds + 0.1f);
  EXPECT_EQ(h.ads.Showing(), "");
  EXPECT_EQ(h.Count("Interstitial ad did close."), 1);
  EXPECT_TRUE(h.Placement().didClose);
  EXPECT_EQ(h.CallCount(Call("placement", "Dispose", AdsUnits::PLACEMENT_ADS_ID)), 1);
  // A normal close must not be reported as an activity destroyed early, even though the ad is
  // disposed.
  EXPECT_EQ(h.Count("Interstitial activity destroyed without being closed first."), 0);

  // Each moment must add exactly one call, the cached request. That rules out a new placement
  // load, and Home appears twice to show that asking does not bring the ad back.
  for (const char* moment : {"Home", "StartInstuctions", "Home"}) {
    const std::size_t before = h.ads.Calls().size();
    h.Run(moment);
    EXPECT_EQ(h.ads.Calls().size(), before + 1) << moment;
    EXPECT_EQ(h.ads.Calls().back(), Call("cached", "ShowInterstitial", "Home Screen")) << moment;
  }
  // A long wait would reveal a delayed reload; the load count must still be the single one from
  // start-up.
  h.Seconds(30.0f);
  EXPECT_EQ(h.CallCount(Call("placement", "Load", AdsUnits::PLACEMENT_ADS_ID)), 1);
  EXPECT_THAT(h.ads.Shown(), ElementsAre("placement"));
}

TEST(PlacementAd, ReportsEveryEventWithItsLogLine) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  h.Seconds(1.0f);
  h.Run("Home");
  h.Frames(1);
  h.ads.ClickShownAd();
  EXPECT_EQ(h.Count("Interstitial ad clicked."), 1);
  // Ends the ad's activity without a close, so the handler logs the early destruction and didClose
  // stays false.
  h.ads.EndShownActivity();
  EXPECT_FALSE(h.engine.IsHeld()) << "the game resumes";
  // Taking the last two entries needs at least two lines in the log; the loaded and clicked lines
  // already guarantee that.
  const std::vector<std::string> tail(h.log.end() - 2, h.log.end());
  EXPECT_THAT(tail, ElementsAre("Interstitial activity destroyed without being closed first.",
                                "Game should resume."));
  EXPECT_FALSE(h.Placement().didClose);
}

TEST(PlacementAd, AFailedLoadLogsItsErrorAndLeavesTheAdNotLoaded) {
  AdsHarness h(AdMode::Failing);
  h.LoadManager();
  h.Seconds(1.0f);
  // The whole log is this one line, so the failures of the other networks must not add any.
  EXPECT_THAT(h.log, ElementsAre("Interstitial ad failed to load with error: No fill"));
  EXPECT_FALSE(h.Placement().isLoaded);
  h.Run("StartInstuctions");
  EXPECT_EQ(h.ads.Calls().back(), Call("cached", "ShowInterstitial", "Home Screen"));
}

TEST(PlacementAd, DestroyingTheComponentDisposesItsAd) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  // The ad is still loading at this point. The second run below gives that load time to finish and
  // shows that its result no longer reaches the log.
  h.engine.Destroy(h.Manager().gameObject());
  h.Frames(1);
  EXPECT_EQ(h.Count("InterstitialAdTest was destroyed!"), 1);
  EXPECT_EQ(h.CallCount(Call("placement", "Dispose", AdsUnits::PLACEMENT_ADS_ID)), 1);
  h.Seconds(1.0f);
  EXPECT_EQ(h.Count("Interstitial ad loaded."), 0) << "a disposed ad reports nothing";
}

TEST(FullScreenAd, HoldsTheGameUntilItCloses) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  h.Seconds(1.0f);
  // MenuExit tries the video network first, which is ready here.
  h.Run("MenuExit");
  ASSERT_EQ(h.ads.Showing(), "video");
  const double heldAt = h.engine.Time();
  // Frames keep running until half a second before the ad ends, yet the engine's time must not
  // move at all.
  h.Seconds(ft::ads::SimulatedAdCore::kDefaultAdSeconds - 0.5f);
  EXPECT_TRUE(h.engine.IsHeld());
  EXPECT_EQ(h.engine.Time(), heldAt) << "no game time passes under the ad";
  // Passes the ad's end by about half a second, which leaves frames in which game time advances
  // again.
  h.Seconds(1.0f);
  EXPECT_FALSE(h.engine.IsHeld());
  EXPECT_GT(h.engine.Time(), heldAt);
}

TEST(BannerInterstitial, IsReplacedWhenItOpensAndIsNotLoadedUntilTheNewOneIs) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  h.Seconds(1.0f);
  h.Run("MenuStart");
  ASSERT_THAT(h.ads.Shown(), ElementsAre("banner"));
  const std::size_t before = h.ads.Calls().size();
  // The opened event arrives with this frame, and its handler destroys the interstitial and
  // requests a new one while the ad is still on screen.
  h.Frames(1);
  EXPECT_EQ(h.Count("HandleAdOpened event received"), 1);
  const std::string& unit = AdsUnits::INTERSITIAL_UNIT_ID;
  const std::vector<std::string> calls(h.ads.Calls().begin() + before, h.ads.Calls().end());
  EXPECT_THAT(calls, ElementsAre(Call("banner", "DestroyInterstitial", unit),
                                 Call("banner", "CreateInterstitial", unit),
                                 Call("banner", "LoadInterstitial", unit)));
  h.ads.CloseShownAd();
  h.Run("Restart");
  // Shown keeps past ads, so one entry means that Restart added none. Restart has no fallback, so
  // nothing else appears while the banner network is loading.
  EXPECT_THAT(h.ads.Shown(), ElementsAre("banner")) << "the new one is still loading";
  h.Seconds(1.0f);
  h.Run("Restart");
  EXPECT_THAT(h.ads.Shown(), ElementsAre("banner", "banner"));
}

TEST(RateUs, OpensTheStorePageOfTheBundle) {
  AdsHarness h;
  h.LoadManager();
  h.Run("RateUs");
  EXPECT_THAT(h.engine.Services().OpenedUrls(),
              ElementsAre("market://details?id=" + AdsUnits::GAME_BUNDLE_ID));
  EXPECT_THAT(h.ads.Shown(), IsEmpty());
}

TEST(SingleManager, ALaterCopyInitialisesAgainAndIsRemovedAfterItsFrame) {
  AdsHarness h(AdMode::Ready);
  h.LoadManager();
  AdvertManager* first = &h.Manager();
  const auto topBanner = first->bannerView;
  h.Seconds(1.0f);
  // The top banner is made visible so that the checks below can tell whether the copy's start-up,
  // which hides its banners, touched the first manager's view.
  topBanner->Show();

  ASSERT_TRUE(h.engine.LoadSceneFromText(kAdManagerScene, "Ads"));
  // The first manager's object outlives the scene change, so it and the new copy are both counted.
  EXPECT_EQ(h.engine.GetWorld().ObjectCount(), 2u) << "the copy lives until its frame ends";
  // No frame has run since the load, so the copy's start-up happens within the scene load itself.
  EXPECT_EQ(h.CallCount(Call("video", "Initialize", AdsUnits::VIDEO_ADS_ID)), 2);
  EXPECT_EQ(h.CallCount(Call("placement", "Load", AdsUnits::PLACEMENT_ADS_ID)), 2);
  h.Frames(1);
  EXPECT_EQ(h.engine.GetWorld().ObjectCount(), 1u);
  EXPECT_EQ(AdvertManager::Instance(h.engine.GetWorld()), first);
  EXPECT_EQ(first->bannerView, topBanner);
  EXPECT_TRUE(topBanner->IsVisible());
  // One line means that only the copy's placement component was destroyed.
  EXPECT_EQ(h.Count("InterstitialAdTest was destroyed!"), 1);

  // A scene without a manager of its own shows that the first one persists by itself and not
  // because a copy was loaded.
  ASSERT_TRUE(h.engine.LoadSceneFromText(R"({"objects":[{"name":"Elsewhere"}]})", "Other"));
  h.Frames(2);
  EXPECT_EQ(AdvertManager::Instance(h.engine.GetWorld()), first);
  EXPECT_TRUE(first->bannerView->IsVisible()) << "the top banner stays across scene changes";
}

}  // namespace
}  // namespace fttest
