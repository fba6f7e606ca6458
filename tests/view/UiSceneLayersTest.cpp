#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "view/InputRouter.hpp"
#include "view/UiScene.hpp"

namespace ft::view {
namespace {

using ::testing::ElementsAreArray;

// A screen with two buttons and a touch pad over the right half after them in the tree, a fade
// canvas sorted above the dialogs, two modal dialogs and a non-modal one over the bottom-right
// control.
constexpr const char* kScene = R"({"objects": [
  {"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 1},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
     {"name": "Jump", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "anchoredPosition": [-150, 150], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "PauseButton", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
        "anchoredPosition": [-150, -150], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Pad", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, {"type": "TouchControl", "kind": "touchpad"}]}]},
  {"name": "FadeCanvas", "components": [{"type": "Canvas", "sortingOrder": 10},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"name": "Fade", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "fade"}]}]},
  {"name": "Dialogs", "components": [{"type": "Canvas", "sortingOrder": 5},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
     {"name": "Info", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [800, 600]},
        {"type": "Image", "sprite": "panel"}, {"type": "Dialog"}],
      "children": [{"name": "OK", "components": [{"type": "RectTransform", "sizeDelta": [300, 150]},
        {"type": "Image"}, {"type": "Button"}]}]},
     {"name": "Pause", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [800, 600]},
        {"type": "Image", "sprite": "panel"}, {"type": "Dialog"}]},
     {"name": "Line", "active": false, "components": [{"type": "RectTransform", "anchorMin": [1, 0],
        "anchorMax": [1, 0], "anchoredPosition": [-300, 150], "sizeDelta": [600, 300]},
        {"type": "Image", "sprite": "panel"}, {"type": "Dialog", "modal": false}]}]}]})";

struct Case {
  const char* name;
  std::vector<std::string> opened;   // dialogs opened one frame after another, in this order
  std::vector<std::string> layered;  // names in drawing order; "shade" for a modal's shade
};

class UiSceneLayersTest : public ::testing::TestWithParam<Case> {};

TEST_P(UiSceneLayersTest, DrawsAndPressesInOneOrder) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(kScene));
  engine.Frame(1.0f / 60);
  UiSceneLayers layers;
  std::vector<WidgetEntry> layered = layers.Layer(CollectWidgets(engine.GetWorld()));
  for (const std::string& name : GetParam().opened) {
    engine.GetWorld().FindPath("Dialogs/" + name)->SetActive(true);
    layered = layers.Layer(CollectWidgets(engine.GetWorld()));
  }
  std::vector<std::string> names;
  for (const WidgetEntry& e : layered) names.push_back(e.shade ? "shade" : e.object->name);
  EXPECT_THAT(names, ElementsAreArray(GetParam().layered));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UiSceneLayersTest,
    ::testing::Values(
        // The fade lies above the controls however its canvas is sorted, and below dialogs; the
        // touch pad lies under the buttons drawn over it.
        Case{"NothingOpen",
             {},
             {"Pad", "Hud", "Jump", "PauseButton", "Dialogs", "FadeCanvas", "Fade"}},
        // A modal dialog lies on a shade, and the controls under it are left out.
        Case{
            "ModalOpen", {"Info"}, {"Hud", "Dialogs", "FadeCanvas", "Fade", "shade", "Info", "OK"}},
        // The most recently opened dialog is on top, whatever the order of the tree.
        Case{"PauseOverInfo",
             {"Info", "Pause"},
             {"Hud", "Dialogs", "FadeCanvas", "Fade", "shade", "Info", "OK", "shade", "Pause"}},
        Case{"InfoOverPause",
             {"Pause", "Info"},
             {"Hud", "Dialogs", "FadeCanvas", "Fade", "shade", "Pause", "shade", "Info", "OK"}},
        // A dialog that is not modal hides only the control it covers, and shades nothing.
        Case{"LineOverJump",
             {"Line"},
             {"Hud", "PauseButton", "Dialogs", "FadeCanvas", "Fade", "Line"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The info box's OK button lies under the pause box's shade: a finger there presses nothing,
// until the pause box closes.
TEST(UiSceneLayersPress, AModalShadeKeepsPressesFromTheDialogBelow) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(kScene));
  engine.Frame(1.0f / 60);
  UiSceneLayers layers;
  int presses = 0;
  Button& ok = *engine.GetWorld().FindPath("Dialogs/Info/OK")->Get<Button>();
  ok.AddListener(ok, [&] { ++presses; });
  const auto tap = [&] {
    InputRouter router;
    const std::vector<WidgetEntry> layered = layers.Layer(CollectWidgets(engine.GetWorld()));
    router.PointerDown(1, {960, 540}, layered);
    router.PointerUp(1, {960, 540});
    router.Write(engine.GetInput(), 1.0f / 60);
    engine.Frame(1.0f / 60);  // the press runs in the game's frame
  };
  engine.GetWorld().FindPath("Dialogs/Info")->SetActive(true);
  tap();
  EXPECT_EQ(presses, 1);
  engine.GetWorld().FindPath("Dialogs/Pause")->SetActive(true);
  tap();
  EXPECT_EQ(presses, 1);
  engine.GetWorld().FindPath("Dialogs/Pause")->SetActive(false);
  tap();
  EXPECT_EQ(presses, 2);
}

// Once the fade is gone, a click at the centre of either button over the touch pad presses
// that button.
TEST(UiSceneLayersPress, AButtonOverTheTouchPadTakesThePress) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(kScene));
  engine.GetWorld().FindPath("FadeCanvas/Fade")->SetActive(false);
  engine.Frame(1.0f / 60);
  UiSceneLayers layers;
  for (const char* name : {"Jump", "PauseButton"}) {
    SCOPED_TRACE(name);
    int presses = 0;
    Button& button = *engine.GetWorld().FindPath(std::string("Hud/") + name)->Get<Button>();
    button.AddListener(button, [&] { ++presses; });
    const std::vector<WidgetEntry> layered = layers.Layer(CollectWidgets(engine.GetWorld()));
    const auto entry = std::find_if(layered.begin(), layered.end(), [&](const WidgetEntry& e) {
      return e.object == &button.gameObject();
    });
    ASSERT_NE(entry, layered.end());
    const Vec2 centre{entry->rect.x + entry->rect.width / 2,
                      entry->rect.y + entry->rect.height / 2};
    InputRouter router;
    router.PointerDown(1, centre, layered);
    router.PointerUp(1, centre);
    router.Write(engine.GetInput(), 1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(presses, 1);
  }
}

}  // namespace
}  // namespace ft::view
