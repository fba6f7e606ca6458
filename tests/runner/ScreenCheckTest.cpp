/*
 * Checks what ScreenCheck finds on small canvases given as JSON. Scene wraps the widgets of a Case
 * in a canvas, the engine loads it, the view's code collects and layers the widgets, and Check
 * judges them together with the banner areas. A case expects either nothing or exactly one
 * finding, given by its widget path and a part of its message. The contrast formula has a test of
 * its own at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.hpp"
#include "runner/ScreenCheck.hpp"
#include "view/UiScene.hpp"

namespace ft::runner {
namespace {

using ::testing::HasSubstr;

struct Case {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* widgets;  // children of a full-screen canvas over a dark backdrop
  const char* widget;   // the path reported, "" for none
  // A part of the message is enough; not looked at when `widget` is "".
  const char* problem;
  bool topBanner = false;
};

// `widgets` follows the backdrop and its comma, so it must hold at least one object and neither
// begin nor end with a comma. The closing text ends the children, the canvas, the object list and
// the root.
std::string Scene(const char* widgets) {
  return std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "panel"}]}, )") +
         widgets + "]}]}";
}

class ScreenCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenCheckTest, FindsWhatAChildCannotUseOrRead) {
  Engine engine;
  // Stops at JSON that does not load: an empty world could pass for a screen without findings.
  ASSERT_TRUE(engine.LoadSceneFromText(Scene(GetParam().widgets)));
  view::UiSceneLayers layers;
  std::vector<RectTransform::Rect> banners;
  // Reaches from 480 to 1440 across and from 940 to 1080 up, as y grows upwards.
  if (GetParam().topBanner) banners.push_back({480, 940, 960, 140});
  const std::vector<UiFinding> found =
      ScreenCheck::Check(layers.Layer(view::CollectWidgets(engine.GetWorld())), banners);
  // Leaves before the code below, which needs a first finding to read.
  if (std::string(GetParam().widget).empty()) {
    // The message is only evaluated when the check fails, so there is a front element to read.
    EXPECT_TRUE(found.empty()) << found.front().widget << ": " << found.front().problem;
    return;
  }
  // Lists all findings, so that a wrong count shows which ones came up.
  std::string all;
  for (const UiFinding& f : found) all += f.widget + ": " + f.problem + "\n";
  ASSERT_EQ(found.size(), 1u) << all;
  EXPECT_EQ(found[0].widget, GetParam().widget);
  EXPECT_THAT(found[0].problem, HasSubstr(GetParam().problem));
}

// The numbers are pasted in as text, not evaluated, so each must be a plain JSON number: -300
// works, 2*150 would break the JSON. The name must be a string literal, since it is joined to its
// neighbours.
#define BUTTON(name, x, y, w, h)                                                                 \
  R"({"name": ")" name R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" #x \
  ", " #y R"(], "sizeDelta": [)" #w ", " #h                                                      \
  R"(]}, {"type": "Image", "sprite": "button"}, {"type": "Button"}]})"

// A modal dialog of the panel picture, its middle `x` right of the screen's, its children open
// for the caller to close with "]}".
#define DIALOG(name, x, w, children)                                                             \
  R"({"name": ")" name R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" #x \
  R"(, 0], "sizeDelta": [)" #w                                                                   \
  R"(, 700]}, {"type": "Image", "sprite": "panel"}, {"type": "Dialog"}], "children": [)" children

// Positions are offsets from the parent's middle. A dialog 700 high reaches up to 350: a title 160
// high at 350 spans 270 to 430 and is cut by that edge, while at 250 it spans 170 to 330 and lies
// wholly beneath. Rows go by their outer edges: buttons 300 wide at -300 and 200 span -450 to 350,
// whose middle is -50. The unequal pair spans -410 to 420, whose middle is 5, close enough to
// pass.
INSTANTIATE_TEST_SUITE_P(
    Findings, ScreenCheckTest,
    ::testing::Values(
        Case{"LargeButtonAndReadableText",
             BUTTON("Go", 0, 0, 300, 150) R"(, {"name": "Title", "components": [
               {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [800, 100]},
               {"type": "Text", "text": "Hello", "fontSize": 48}]})",
             "", ""},
        Case{"SmallButton", BUTTON("Next", 0, 0, 260, 110), "Canvas/Next",
             "touch target 260x110 is smaller than 120x120"},
        Case{"SmallText", R"({"name": "Tiny", "components": [{"type": "RectTransform",
               "sizeDelta": [800, 100]}, {"type": "Text", "text": "small", "fontSize": 24}]})",
             "Canvas/Tiny", "text size 24 is under 32"},
        // Blue ink on the deep blue panel.
        Case{"FaintText",
             R"({"name": "Faint", "components": [{"type": "RectTransform",
               "sizeDelta": [800, 100]}, {"type": "Text", "text": "faint", "color": [0.2, 0.35, 0.7, 1]}]})",
             "Canvas/Faint", "has contrast"},
        Case{"PictureOverAButton",
             BUTTON("Go", 0, 0, 300, 150) R"(, {"name": "Sticker", "components": [
               {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [150, 150]},
               {"type": "Image", "sprite": "star"}]})",
             "Canvas/Sticker", "covers the button Canvas/Go"},
        Case{"TitleUnderTheTopBanner",
             R"({"name": "Title", "components": [{"type": "RectTransform",
               "anchoredPosition": [0, 450], "sizeDelta": [800, 120]}, {"type": "Text", "text": "Hi"}]})",
             "Canvas/Title", "lies under a banner", true},
        // Wrapped to three lines at its size in a box for one.
        Case{"TextTallerThanItsBox", R"({"name": "Note", "components": [{"type": "RectTransform",
               "sizeDelta": [500, 120]}, {"type": "Text", "text": "No video right now. Try later!",
               "fontSize": 60}]})",
             "Canvas/Note", "px of height, its box has 120"},
        // The screen's title under a dialog's top edge: half a word shows above it.
        Case{"TitleHalfUnderADialog",
             R"({"name": "Title", "components": [{"type": "RectTransform",
               "anchoredPosition": [0, 350], "sizeDelta": [1000, 160]},
               {"type": "Text", "text": "Field Trip", "fontSize": 96}]}, )" DIALOG("Box", 0, 1100,
                                                                                   "") "]}",
             "Canvas/Title", "is half hidden by Canvas/Box"},
        // Wholly under the dialog, or wholly clear of it, the title is no finding.
        Case{"TitleWhollyUnderADialog",
             R"({"name": "Title", "components": [{"type": "RectTransform",
               "anchoredPosition": [0, 250], "sizeDelta": [1000, 160]},
               {"type": "Text", "text": "Field Trip", "fontSize": 96}]}, )" DIALOG("Box", 0, 1100,
                                                                                   "") "]}",
             "", ""},
        Case{"DialogRightOfTheMiddle", DIALOG("Box", 250, 1100, "") "]}", "Canvas/Box",
             "stands 250 px right of the screen's middle"},
        Case{"BackdropDialogWithItsPanelLeftOfTheMiddle",
             R"({"name": "Gate", "components": [{"type": "RectTransform",
               "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Dialog"}],
               "children": [{"name": "Panel", "components": [{"type": "RectTransform",
               "anchoredPosition": [-100, 0], "sizeDelta": [1000, 600]},
               {"type": "Image", "sprite": "popup_panel"}]}]})",
             "Canvas/Gate/Panel", "stands 100 px left of the screen's middle"},
        Case{
            "AnswerPairLeftOfItsPanelsMiddle",
            DIALOG("Box", 0, 1100,
                   BUTTON("Yes", -300, -200, 300, 150) ", " BUTTON("No", 200, -200, 300, 150)) "]}",
            "Canvas/Box/Yes", "the row of buttons Yes, No stands 50 px left of its panel's middle"},
        // The safe answer larger: the pair as a whole stands in the middle.
        Case{
            "UnequalAnswersBalanced",
            DIALOG("Box", 0, 1100,
                   BUTTON("Yes", -260, -150, 300, 140) ", " BUTTON("No", 200, -150, 440, 180)) "]}",
            "", ""},
        // A label begins the row: the buttons beside it keep to one side.
        Case{"ButtonsBesideALabel",
             DIALOG("Box", 0, 1300,
                    BUTTON("Quieter", 100, 0, 300, 150) ", " BUTTON("Louder", 460, 0, 300,
                                                                    150) R"(, {"name": "Music",
               "components": [{"type": "RectTransform", "anchoredPosition": [-330, 0],
               "sizeDelta": [460, 110]}, {"type": "Text", "text": "Music"}]})") "]}",
             "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so black and white give
// 1.05 / 0.05 = 21. The darker colour comes first here and second in the checks on white: the
// order of the arguments must not matter.
TEST(ScreenCheckContrast, RatesBlackOnWhiteAt21AndLikeColoursAt1) {
  EXPECT_NEAR(ScreenCheck::Contrast({0, 0, 0}, {1, 1, 1}), 21.0f, 0.01f);
  EXPECT_NEAR(ScreenCheck::Contrast({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 1e-4f);
  // White on the selector's blue card passes; on the sky it does not.
  EXPECT_GT(ScreenCheck::Contrast({1, 1, 1}, {0.12f, 0.36f, 0.75f}), 4.5f);
  // About 1.6 here, against about 6.3 on the blue card.
  EXPECT_LT(ScreenCheck::Contrast({1, 1, 1}, {0.62f, 0.82f, 0.97f}), 4.5f);
}

}  // namespace
}  // namespace ft::runner
