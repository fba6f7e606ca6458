/*
 * Runs the main menu's boot frame by frame and measures when the loading canvas gives way to the
 * menu, at several frame rates and on a second visit. It then follows the music and ad manager
 * objects through scene changes: the first instance must live on, a newcomer must go, and two
 * engines must not share theirs. Time here is simulated, so a second is a number of fixed-length
 * frames rather than a real wait.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdvertManager.hpp"
#include "frontend/FrontendHarness.hpp"
#include "frontend/LoadingBeforeMenu.hpp"
#include "frontend/MenuManager.hpp"
#include "frontend/MusicOn.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/Image.hpp"

namespace fttest {
namespace {

struct BootCase {
  int framesPerSecond;
  // When the menu appears: 589 frames (or, on a fast screen, the 6 s the bar takes to fill),
  // then 8 s and 7 s.
  double menuSeconds;
};

// Lets a failing parameterised test print its case as "30 fps" instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const BootCase& c) {
  return os << c.framesPerSecond << " fps";
}

// Serves the TEST_P below, whose tests register under "FrameRates/BootLoading". The plain TESTs
// that also use the name BootLoading do not go through this fixture.
class BootLoading : public ::testing::TestWithParam<BootCase> {};

TEST_P(BootLoading, ShowsTheMenuAfterTheBarTheWaitAndThePause) {
  const BootCase& c = GetParam();
  FrontendHarness h;
  h.frameSeconds = 1.0f / static_cast<float>(c.framesPerSecond);
  h.engine.SetTimeScale(0.0f);  // the boot sets it back
  h.Open("MainMenu");
  EXPECT_EQ(h.engine.TimeScale(), 1.0f);
  EXPECT_TRUE(h.Active("LoadingCanvas"));

  // Starts at 1 because Open has already run the scene's first frame.
  int frame = 1;
  // Gives up after 60 s of game time, well beyond the longest expected boot of about 34.6 s at 30
  // fps, so a menu that never comes fails the test instead of hanging it.
  const int limit = static_cast<int>(60.0 * c.framesPerSecond);
  while (!h.Active("MainCanvas") && frame < limit) {
    h.Frames(1);
    ++frame;
  }
  ASSERT_TRUE(h.Active("MainCanvas")) << "the menu never appeared";
  const double shownAt = frame / static_cast<double>(c.framesPerSecond);
  // Four frames of slack: about 0.13 s at 30 fps, but only about 0.03 s at 144 fps.
  EXPECT_NEAR(shownAt, c.menuSeconds, 4.0 / c.framesPerSecond);
  EXPECT_FALSE(h.Active("LoadingCanvas"));
  EXPECT_EQ(h.Stored(ft::store_key::kLoading), 1);
  EXPECT_EQ(h.Count("Load incomplete"), 0);
  ft::GameObject& boot = h.Object("Boot");
  EXPECT_EQ(boot.Get<LoadingBeforeMenu>()->loadingBar->FillAmount(), 1.0f);
  EXPECT_TRUE(boot.Get<MenuManager>()->IsEnabled());
  EXPECT_FALSE(boot.Get<LoadingBeforeMenu>()->IsEnabled());
}

// The slower of the frame count and the bar decides. 589 frames take 19.6 s at 30 fps and 9.8 s at
// 60 fps, both longer than the bar's 6 s. At 144 fps they take only 4.1 s, so the 6 s of the bar
// count instead.
INSTANTIATE_TEST_SUITE_P(FrameRates, BootLoading,
                         ::testing::Values(BootCase{30, 589.0 / 30 + 15},
                                           BootCase{60, 589.0 / 60 + 15}, BootCase{144, 6.0 + 15}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "30fps" without the space.
                           return std::to_string(info.param.framesPerSecond) + "fps";
                         });

TEST(BootLoading, TheBarGainsASixthPerSecondOfFrameTime) {
  FrontendHarness h;
  h.Open("MainMenu");
  ft::Image& bar = *h.Object("Boot").Get<LoadingBeforeMenu>()->loadingBar;
  EXPECT_EQ(bar.FillAmount(), 0.0f);
  h.Seconds(3.0);
  // A sixth per second for 3 s is 0.5. The tolerance of 0.01 is worth 0.06 s, or between three and
  // four frames.
  EXPECT_NEAR(bar.FillAmount(), 0.5f, 0.01f);
  EXPECT_FALSE(h.Active("MainCanvas"));
}

TEST(BootLoading, RunsAgainOnEveryVisitToTheMenu) {
  FrontendHarness h;
  h.Open("MainMenu");
  // At 60 fps the menu is due after about 24.8 s, so 26 s is enough. On the second visit below, 24
  // s must still be too early and 26 s enough again.
  h.Seconds(26.0);
  ASSERT_TRUE(h.Active("MainCanvas"));
  h.engine.LoadScene("MainMenu");
  h.Frames(1);
  EXPECT_TRUE(h.Active("LoadingCanvas"));
  EXPECT_FALSE(h.Active("MainCanvas")) << "a stored \"loading\" does not skip the boot";
  h.Seconds(24.0);
  EXPECT_FALSE(h.Active("MainCanvas"));
  h.Seconds(2.0);
  EXPECT_TRUE(h.Active("MainCanvas"));
}

TEST(PersistentObjects, OneMusicAndOneAdManagerPlayOnAcrossTwoMenuVisits) {
  FrontendHarness h;
  h.Open("MainMenu");
  MusicOn* music = MusicOn::Instance(h.engine.GetWorld());
  AdvertManager* ads = AdvertManager::Instance(h.engine.GetWorld());
  ASSERT_TRUE(music && ads);
  // Still read after the scene changes below, so it relies on the music object outliving the scene
  // that created it.
  ft::AudioSource* source = music->Get<ft::AudioSource>();
  ASSERT_TRUE(source->IsPlaying());

  for (const char* scene : {"LevelSelector", "MainMenu"}) {
    h.engine.LoadScene(scene);
    h.Frames(2);
    EXPECT_EQ(h.engine.CurrentScene(), scene);
    // The pointer checks show that the first instance stayed, and the counts below show that the
    // one brought by a new MainMenu is gone. Neither proves the other.
    EXPECT_EQ(MusicOn::Instance(h.engine.GetWorld()), music) << scene;
    EXPECT_EQ(AdvertManager::Instance(h.engine.GetWorld()), ads) << scene;
    EXPECT_EQ(h.engine.GetWorld().FindAll<MusicOn>().size(), 1u) << scene;
    EXPECT_EQ(h.engine.GetWorld().FindAll<AdvertManager>().size(), 1u) << scene;
    EXPECT_TRUE(source->IsPlaying()) << "the music plays on in " << scene;
  }
}

// Two engines side by side (a test beside the game, a browser tab beside another) each keep their
// own music and ad manager: neither's newcomer sees the other's as registered and removes itself.
TEST(PersistentObjects, TwoEnginesSideBySideEachKeepTheirOwnMusicAndAdManager) {
  FrontendHarness first;
  first.Open("MainMenu");
  FrontendHarness second;
  second.Open("MainMenu");
  second.Frames(2);
  first.Frames(2);
  for (FrontendHarness* h : {&first, &second}) {
    ft::World& world = h->engine.GetWorld();
    MusicOn* music = MusicOn::Instance(world);
    AdvertManager* ads = AdvertManager::Instance(world);
    ASSERT_TRUE(music && ads);
    // Would fail for one of the two engines if the instance were kept in one place for the whole
    // process.
    EXPECT_EQ(&music->GetWorld(), &world);
    EXPECT_EQ(&ads->GetWorld(), &world);
    EXPECT_EQ(world.FindAll<MusicOn>().size(), 1u);
    EXPECT_EQ(world.FindAll<AdvertManager>().size(), 1u);
    EXPECT_TRUE(music->Get<ft::AudioSource>()->IsPlaying());
  }
}

}  // namespace
}  // namespace fttest
