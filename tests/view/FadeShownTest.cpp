// The view says whether a fade is over the screen, so that whoever takes a picture waits for it
// to pass.
#include <gtest/gtest.h>

#include "OffscreenView.hpp"

namespace ft::view::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "Eye", "position": [0, 0, -4], "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "FadeImage", "active": false, "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "sprite": "fade", "color": [0, 0, 0, 1]}]},
      {"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [800, 120]},
        {"type": "Text", "text": "Hello", "fontSize": 48}]}]}]})";

// Frames drawn on the view's own clock (1/60 s each) until the fade has eased in or out.
constexpr int kEaseFrames = int(UiRenderer::kFadeSeconds * 60) + 2;

TEST(FadeShownTest, AFadeCountsFromItsShowingUntilItHasEasedOut) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(kScene));
  engine.Frame(1.0f / 60);
  OffscreenView view;
  ASSERT_EQ(view.Open(), "");
  GameObject& fade = *engine.GetWorld().FindPath("Canvas/FadeImage");
  const struct {
    const char* moment;
    bool active;
    int frames;
    bool fading;
  } moments[] = {
      {"a screen without a fade", false, 3, false},      {"the fade easing in", true, 1, true},
      {"the fade fully shown", true, kEaseFrames, true}, {"the fade easing out", false, 1, true},
      {"the fade eased out", false, kEaseFrames, false},
  };
  for (const auto& m : moments) {
    fade.SetActive(m.active);
    for (int i = 0; i < m.frames; ++i) view.Draw(engine);
    EXPECT_EQ(view.View().ShowsFade(), m.fading) << m.moment;
  }
}

}  // namespace
}  // namespace ft::view::testing
