#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "ads/AdsHarness.hpp"
#include "level/GameManager.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {

using fttest::AdsHarness;

// The ad manager loaded with the networks in a mode and given a second for its loads to answer,
// then "MainScene" at `level` up to its info box.
struct LevelWithAds {
  AdsHarness h;

  LevelWithAds(std::int32_t level, ft::ads::AdMode mode) : h(mode) {
    h.LoadManager();
    h.Seconds(1.0f);
    h.engine.Store().SetInt(ft::store_key::kLevel, level);
    loaded = h.engine.LoadSceneNow("MainScene");
    if (!loaded) return;
    h.Frames(1);
    Gm().ShowInfoBox();
    h.Frames(1);
  }
  GameManager& Gm() { return *h.engine.GetWorld().FindFirst<GameManager>(); }
  int CallsStartingWith(std::string_view prefix) const {
    int n = 0;
    for (const std::string& call : h.ads.Calls()) n += call.starts_with(prefix) ? 1 : 0;
    return n;
  }
  bool loaded = false;
};

struct InfoAdCase {
  std::int32_t level;
  ft::ads::AdMode mode;
  int bannerShows;     // odd levels: the banner network's interstitial
  int placementShows;  // even levels: the placement's interstitial
  int cachedShows;     // either, when its own ad has not loaded: the cached home-screen one
};

class InfoConfirmedAd : public ::testing::TestWithParam<InfoAdCase> {};

TEST_P(InfoConfirmedAd, ShowsTheLevelsAdOrFallsBackToTheCachedOne) {
  const InfoAdCase& c = GetParam();
  LevelWithAds run(c.level, c.mode);
  ASSERT_TRUE(run.loaded);
  const int banner = run.CallsStartingWith("banner.ShowInterstitial(");
  const int placement = run.CallsStartingWith("placement.Show(");
  const int cached = run.CallsStartingWith("cached.ShowInterstitial(Home Screen)");
  run.Gm().InfoOK();
  run.h.Frames(1);
  EXPECT_EQ(run.CallsStartingWith("banner.ShowInterstitial(") - banner, c.bannerShows);
  EXPECT_EQ(run.CallsStartingWith("placement.Show(") - placement, c.placementShows);
  EXPECT_EQ(run.CallsStartingWith("cached.ShowInterstitial(Home Screen)") - cached, c.cachedShows);
}

INSTANTIATE_TEST_SUITE_P(Levels, InfoConfirmedAd,
                         ::testing::Values(InfoAdCase{0, ft::ads::AdMode::Ready, 0, 1, 0},
                                           InfoAdCase{1, ft::ads::AdMode::Ready, 1, 0, 0},
                                           InfoAdCase{4, ft::ads::AdMode::Ready, 0, 1, 0},
                                           InfoAdCase{7, ft::ads::AdMode::Ready, 1, 0, 0},
                                           InfoAdCase{9, ft::ads::AdMode::Ready, 1, 0, 0},
                                           InfoAdCase{2, ft::ads::AdMode::None, 0, 0, 1},
                                           InfoAdCase{3, ft::ads::AdMode::None, 0, 0, 1}));

TEST(SuccessBanner, HiddenWhenTheLevelControllerGoesAway) {
  LevelWithAds run(3, ft::ads::AdMode::Ready);
  ASSERT_TRUE(run.loaded);
  run.Gm().InfoOK();
  run.h.Frames(1);
  // The level's interstitial holds the game until the player closes it.
  ASSERT_EQ(run.h.ads.Showing(), "banner");
  run.h.ads.CloseShownAd();
  run.h.Seconds(1.0f);
  run.Gm().ShowSuccessBox();
  run.h.Frames(1);
  AdvertManager& ads = run.h.Manager();
  ASSERT_TRUE(ads.SuccessBannerView);
  ASSERT_TRUE(ads.SuccessBannerView->IsVisible());
  run.h.engine.Destroy(run.Gm().gameObject());
  run.h.Frames(1);
  EXPECT_FALSE(run.h.engine.GetWorld().FindFirst<GameManager>());
  EXPECT_FALSE(ads.SuccessBannerView->IsVisible());
}

}  // namespace
