/*
 * Runs simulated ad networks inside an engine and checks what a game would see of them. One object
 * installed for the engine gives access to banners and interstitials, videos, cached interstitials
 * and placement ads, and a mode chosen at install decides how their loads are answered. Answers
 * take engine time, so the tests make requests, step frames of a sixtieth of a second, and only
 * then look. They read what has loaded, which full-screen ads were shown, which calls were
 * recorded and whether the engine is held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"

namespace fttest {
namespace {

using ft::ads::AdMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// An engine with the networks in a mode, an object to register placement ads with, and the
// log captured.
class SimulatedNetworks {
 public:
  explicit SimulatedNetworks(AdMode mode)
      : ads(ft::ads::SimulatedAdNetworks::Install(engine, mode)),
        holder(engine.GetWorld().CreateObject("Holder")) {}
  // Adding a half rounds to the nearest whole frame, since the cast cuts off the fraction and a
  // product just under a whole number would lose a frame. 0.4 s gives 24 frames, and 0 s gives
  // none.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(kFrame);
  }

  // Must stay declared before the references below, whose initialisers use it: members are built
  // in the order of declaration, whatever the order in the constructor.
  ft::Engine engine;
  ft::ads::SimulatedAdNetworks& ads;
  ft::GameObject& holder;
  ft::LogCapture capture;
  std::vector<std::string>& log = capture.lines;

 private:
};

struct Answers {
  bool bannerLoaded = false;
  bool interstitialLoaded = false;
  bool videoReady = false;
  bool cached = false;
  std::vector<std::string> placementEvents;
};

// Makes every request first, lets the time pass once, and then polls, so all kinds of ad get the
// same wait. The placement handlers write into the local result, so no frames may run between its
// end and theirs; the caller steps none afterwards.
Answers AskEverything(SimulatedNetworks& n, float afterSeconds) {
  Answers a;
  auto banner = n.ads.Banners().CreateBanner("unit", ft::ads::AdSize::FullWidthBanner,
                                             ft::ads::AdPosition::Top);
  banner->LoadAd({});
  auto interstitial = n.ads.Banners().CreateInterstitial("unit");
  interstitial->LoadAd({});
  n.ads.Videos().Initialize("1234567");
  n.ads.CachedInterstitials().CacheInterstitial("Default");
  auto placement = n.ads.Placements().CreateInterstitial("p");
  placement->Register(n.holder);
  ft::ads::PlacementHandlers handlers;
  handlers.loaded = [&a] { a.placementEvents.push_back("loaded"); };
  handlers.failedToLoad = [&a](const std::string& e) {
    a.placementEvents.push_back("failed " + e);
  };
  // Set before the load is asked for, so the answer finds its handlers in place.
  placement->SetHandlers(handlers);
  placement->Load();
  n.Seconds(afterSeconds);
  a.bannerLoaded = banner->IsLoaded();
  a.interstitialLoaded = interstitial->IsLoaded();
  a.videoReady = n.ads.Videos().IsReady();
  a.cached = n.ads.IsCached("Default");
  return a;
}

struct ModeCase {
  const char* name;
  float afterSeconds;
  // One value for the banner, the interstitial, the video and the cached ad, which must all agree.
  bool fills;
  std::vector<std::string> placementEvents;
};

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, AnswerLoadsAsTheModeSays) {
  const ModeCase& c = GetParam();
  const std::optional<AdMode> mode = ft::ads::ParseAdMode(c.name);
  // Stops the test here, because the mode is dereferenced below.
  ASSERT_TRUE(mode);
  EXPECT_EQ(ft::ads::AdModeName(*mode), c.name);
  SimulatedNetworks n(*mode);
  const Answers a = AskEverything(n, c.afterSeconds);
  EXPECT_EQ(a.bannerLoaded, c.fills);
  EXPECT_EQ(a.interstitialLoaded, c.fills);
  EXPECT_EQ(a.videoReady, c.fills);
  EXPECT_EQ(a.cached, c.fills);
  EXPECT_EQ(a.placementEvents, c.placementEvents);
  EXPECT_THAT(n.log, IsEmpty()) << "the networks write nothing to the game's log";
}

// Pairs of cases bracket the wait: a ready network answers between 0.4 and 0.6 s, a slow one
// between 19 and 21 s. The mode "none" stays silent even after a minute, while "failing" reports
// an error, so the two differ in their events though neither fills.
INSTANTIATE_TEST_SUITE_P(EveryMode, Modes,
                         ::testing::Values(ModeCase{"ready", 0.4f, false, {}},
                                           ModeCase{"ready", 0.6f, true, {"loaded"}},
                                           ModeCase{"none", 60.0f, false, {}},
                                           ModeCase{"slow", 19.0f, false, {}},
                                           ModeCase{"slow", 21.0f, true, {"loaded"}},
                                           ModeCase{"failing", 1.0f, false, {"failed No fill"}}),
                         [](const auto& info) {
                           // Test names must be unique and may not hold a point, so the time goes
                           // in as tenths: "ready_4" and "ready_6".
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int>(info.param.afterSeconds * 10));
                         });

// The match is exact: capitals and a trailing space are refused, not tidied up.
TEST(AdModeText, OnlyTheFourNamesAreModes) {
  for (const char* bad : {"", "Ready", "fast", "ready "}) EXPECT_FALSE(ft::ads::ParseAdMode(bad));
}

TEST(CachedNetwork, AShowWithNothingCachedStartsCachingAndEachShowCachesAgain) {
  SimulatedNetworks n(AdMode::Ready);
  n.ads.SetAdSeconds(1.0f);
  auto& cached = n.ads.CachedInterstitials();
  // Nothing was cached for this name beforehand, so this call shows no ad but sets off the load
  // that the next one uses.
  cached.ShowInterstitial("Home Screen");
  EXPECT_THAT(n.ads.Shown(), IsEmpty());
  n.Seconds(1.0f);
  cached.ShowInterstitial("Home Screen");
  EXPECT_THAT(n.ads.Shown(), ElementsAre("cached:Home Screen"));
  // Long enough for the one-second ad to close and for another to be cached.
  n.Seconds(2.0f);
  cached.ShowInterstitial("Home Screen");
  EXPECT_THAT(n.ads.Shown(), ElementsAre("cached:Home Screen", "cached:Home Screen"));
}

TEST(FullScreen, OneAdAtATimeAndItClosesAfterItsLength) {
  SimulatedNetworks n(AdMode::Ready);
  n.ads.SetAdSeconds(2.0f);
  n.ads.Videos().Initialize("1234567");
  n.ads.CachedInterstitials().CacheInterstitial("Default");
  n.Seconds(1.0f);
  n.ads.Videos().Show();
  // This ad has had its second to load too, so only the video on screen keeps it from showing.
  n.ads.CachedInterstitials().ShowInterstitial("Default");
  EXPECT_THAT(n.ads.Shown(), ElementsAre("video")) << "a second ad does not cover the first";
  EXPECT_TRUE(n.engine.IsHeld());
  // Showing used up the loaded video.
  EXPECT_FALSE(n.ads.Videos().IsReady());
  // A little over the ad's length, so rounding in the summed frames cannot leave it open. The ad's
  // clock runs on although the engine is held.
  n.Seconds(2.1f);
  EXPECT_FALSE(n.engine.IsHeld());
  EXPECT_EQ(n.ads.Showing(), "");
  EXPECT_TRUE(n.ads.Videos().IsReady()) << "the next video loaded meanwhile";
}

TEST(FullScreen, RemainingTimeCountsDownFromTheAdsLengthAndIsZeroWithNoAd) {
  struct Case {
    float adSeconds;
    float elapsed;
    float remaining;
  };
  const Case cases[] = {{2.0f, 0.0f, 2.0f},
                        {2.0f, 0.5f, 1.5f},
                        {8.0f, 3.0f, 5.0f},
                        {8.0f, 7.5f, 0.5f},
                        {2.0f, 2.5f, 0.0f}};
  for (const Case& c : cases) {
    // A fresh engine for each case, so no ad is left over from the one before.
    SimulatedNetworks n(AdMode::Ready);
    EXPECT_EQ(n.ads.ShowingRemainingSeconds(), 0.0f);
    n.ads.SetAdSeconds(c.adSeconds);
    n.ads.Videos().Initialize("1234567");
    n.Seconds(1.0f);
    n.ads.Videos().Show();
    n.Seconds(c.elapsed);
    // The tolerance is just over one frame, about 0.017 s. The last case runs past the end of its
    // ad and must give 0, not -0.5.
    EXPECT_NEAR(n.ads.ShowingRemainingSeconds(), c.remaining, 0.02f)
        << c.adSeconds << " s ad after " << c.elapsed << " s";
  }
}

TEST(PlacementEvents, StopWhenTheRegisteredObjectIsRemoved) {
  SimulatedNetworks n(AdMode::Ready);
  auto placement = n.ads.Placements().CreateInterstitial("p");
  placement->Register(n.holder);
  int loaded = 0;
  ft::ads::PlacementHandlers handlers;
  handlers.loaded = [&loaded] { ++loaded; };
  placement->SetHandlers(handlers);
  placement->Load();
  // Removed before a frame has run, so the load is still unanswered. Within the second that
  // follows it would otherwise have counted one.
  n.engine.Destroy(n.holder);
  n.Seconds(1.0f);
  EXPECT_EQ(loaded, 0);
}

// In this mode nothing loads, so each show is recorded as a call yet puts no ad on screen and does
// not hold the engine.
TEST(Requests, AreRecordedInOrder) {
  SimulatedNetworks n(AdMode::None);
  auto banner = n.ads.Banners().CreateBanner("b", ft::ads::AdSize::MediumRectangle,
                                             ft::ads::AdPosition::BottomLeft);
  banner->Show();
  banner->Hide();
  auto interstitial = n.ads.Banners().CreateInterstitial("i");
  interstitial->Show();
  interstitial->Destroy();
  n.ads.Videos().Show();
  n.ads.CachedInterstitials().ShowInterstitial("Default");
  auto placement = n.ads.Placements().CreateInterstitial("p");
  placement->Show();
  placement->Dispose();
  EXPECT_THAT(
      n.ads.Calls(),
      ElementsAre("banner.CreateBanner(b MediumRectangle BottomLeft)", "banner.ShowBanner(b)",
                  "banner.HideBanner(b)", "banner.CreateInterstitial(i)",
                  "banner.ShowInterstitial(i)", "banner.DestroyInterstitial(i)", "video.Show()",
                  "cached.ShowInterstitial(Default)", "placement.CreateInterstitial(p)",
                  "placement.Show(p)", "placement.Dispose(p)"));
  EXPECT_THAT(n.ads.Shown(), IsEmpty());
  EXPECT_FALSE(n.engine.IsHeld());
}

}  // namespace
}  // namespace fttest
