/*
 * Presses the buttons of the menu's settings dialog and checks the stored values and the labels
 * after the settings have been opened again, then checks in the level scene that the left-handed
 * setting mirrors the controls. Each Presses case runs in two halves that share nothing but the
 * temporary directory: the first presses and closes, the second opens a new store and a new menu
 * and compares. The last test uses a harness of its own and changes the key while the scene runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "frontend/FrontendHarness.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace fttest {
namespace {

// One visit to the panel: the buttons pressed in order, then what is expected after reopening. The
// volumes run from 0 to 100; speech and leftHanded are 1 for on and 0 for off.
struct Presses {
  const char* name;
  std::vector<const char*> buttons;  // under the settings dialog
  int music, sound, speech, leftHanded;
  const char* musicLabel;
  const char* speechLabel;
  const char* handLabel;
};

// The menu's settings panel on a real store file, reopened as after a restart of the game.
class SettingsPanelTest : public ::testing::TestWithParam<Presses> {
 protected:
  static constexpr const char* kDialog = "SettingsDialog";

  // The engine is configured with the address of the store, so the store has to outlive the
  // returned harness. Both callers declare the store first, which makes it the last to be
  // destroyed.
  static std::unique_ptr<FrontendHarness> OpenMenu(ft::SettingsStore& store) {
    auto h =
        std::make_unique<FrontendHarness>(ft::EngineConfig{FIELDTRIP_SOURCE_DIR "/scenes", &store});
    h->Open("MainMenu");
    h->Object("MainCanvas").SetActive(true);
    h->Press("MainCanvas/SettingsButton");
    h->Frames(1);
    return h;
  }
  static std::string Label(FrontendHarness& h, const std::string& path) {
    return h.Object(std::string(kDialog) + "/" + path).Get<ft::Text>()->text;
  }
  TempDir dir;
};

TEST_P(SettingsPanelTest, KeepsEachChoiceAcrossARestart) {
  {
    // The end of this scope stands for quitting the game: harness and store are gone before the
    // same directory is opened again below.
    ft::OpenedSettings store = ft::SettingsStoreOpener::Open(dir.Path());
    std::unique_ptr<FrontendHarness> h = OpenMenu(*store.store);
    EXPECT_TRUE(h->Active(kDialog));
    for (const char* button : GetParam().buttons) h->Press(std::string(kDialog) + "/" + button);
    h->Press(std::string(kDialog) + "/CloseButton");
    EXPECT_FALSE(h->Active(kDialog));
  }
  ft::OpenedSettings store = ft::SettingsStoreOpener::Open(dir.Path());
  // A key that was never written counts as its default, so the Untouched case passes whether or
  // not the panel writes values nobody changed.
  const auto stored = [&](std::string_view key, int unset) {
    return store->HasKey(key) ? store->GetInt(key) : unset;
  };
  EXPECT_EQ(stored(ft::store_key::kMusicVolume, 100), GetParam().music);
  EXPECT_EQ(stored(ft::store_key::kSoundVolume, 100), GetParam().sound);
  EXPECT_EQ(stored(ft::store_key::kSpeechOn, 1), GetParam().speech);
  EXPECT_EQ(stored(ft::store_key::kLeftHanded, 0), GetParam().leftHanded);
  std::unique_ptr<FrontendHarness> h = OpenMenu(*store.store);
  // The labels come from a newly opened panel, which shows that the stored values are also read
  // back.
  EXPECT_EQ(Label(*h, "MusicValue"), GetParam().musicLabel);
  EXPECT_EQ(Label(*h, "SpeechButton/Value"), GetParam().speechLabel);
  EXPECT_EQ(Label(*h, "HandButton/Value"), GetParam().handLabel);
}

// Two presses of MusicQuieter take 100 to 60, which is 20 a press. At that step six presses of
// SoundQuieter would give -20, so the value has to stop at 0, just as MusicLouder has to stay at
// 100. The case name becomes part of the test name and must therefore be unique.
INSTANTIATE_TEST_SUITE_P(
    Choices, SettingsPanelTest,
    ::testing::Values(
        Presses{"Untouched", {}, 100, 100, 1, 0, "100", "On", "Right"},
        Presses{
            "QuieterMusic", {"MusicQuieter", "MusicQuieter"}, 60, 100, 1, 0, "60", "On", "Right"},
        Presses{"VolumesStayWithinRange",
                {"MusicLouder", "SoundQuieter", "SoundQuieter", "SoundQuieter", "SoundQuieter",
                 "SoundQuieter", "SoundQuieter"},
                100,
                0,
                1,
                0,
                "100",
                "On",
                "Right"},
        Presses{"SpeechOffLeftHanded",
                {"SpeechButton", "HandButton"},
                100,
                100,
                0,
                1,
                "100",
                "Off",
                "Left"},
        Presses{"SpeechBackOn",
                {"SpeechButton", "SpeechButton"},
                100,
                100,
                1,
                0,
                "100",
                "On",
                "Right"}),
    [](const auto& info) { return std::string(info.param.name); });

// With "LeftHanded" stored the joystick and the steering sit right, the action buttons and the
// pedals left, and they swap back when the setting is turned off in the level.
TEST(LeftHandedControls, SwapTheControlsSideForSideAsTheSettingChanges) {
  FrontendHarness h;
  h.engine.Store().SetInt(ft::store_key::kLeftHanded, 1);
  h.Open("MainScene");
  h.Frames(1);
  const auto centreX = [&](const char* path) {
    const ft::RectTransform::Rect r = h.Object(path).Get<ft::RectTransform>()->ScreenRect();
    return r.x + r.width / 2;
  };
  // The lists are named for the side the objects take while the key is 1; after the change below
  // each is expected on the other side of 960.
  const char* const right[] = {"ControlsCanvas/Joystick", "CarCanvas/SteerLeft"};
  const char* const left[] = {"ControlsCanvas/ActionButtons", "CarCanvas/Throttle"};
  for (const char* path : right) EXPECT_GT(centreX(path), 960.0f) << path;
  for (const char* path : left) EXPECT_LT(centreX(path), 960.0f) << path;
  h.engine.Store().SetInt(ft::store_key::kLeftHanded, 0);
  // One frame is enough for the controls to follow the key, with no reload of the scene.
  h.Frames(1);
  for (const char* path : right) EXPECT_LT(centreX(path), 960.0f) << path;
  for (const char* path : left) EXPECT_GT(centreX(path), 960.0f) << path;
}

}  // namespace
}  // namespace fttest
