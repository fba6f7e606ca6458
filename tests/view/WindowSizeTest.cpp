/*
 * Draws the game at four window shapes and checks by widget rectangles and drawn pixels that
 * controls stay visible and that the 3D view keeps its proportions. Each menu or level state is
 * reached once by running an engine, which is then drawn by a new view for each shape, so layout
 * has to follow the window and not the state. A last test opens real game windows and compares
 * their sizes with the usable area of the display.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "OffscreenView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TouchControl.hpp"
#include "view/AdOverlay.hpp"
#include "view/UiLayout.hpp"

namespace ft::view::testing {
namespace {

// A window size in pixels. The shape is only a label for failure messages.
struct Size {
  int width, height;
  const char* shape;
};

// The shapes a player's screen may have: a desktop, an old monitor, a wide monitor, a phone held
// upright.
constexpr Size kSizes[] = {
    {1280, 720, "16:9"}, {800, 600, "4:3"}, {2520, 1080, "21:9"}, {1080, 1920, "portrait"}};

// Share of the window rectangle's pixels that differ between two pictures.
double ChangedShareIn(const Pixels& a, const Pixels& b, const ScreenRect& r) {
  // Every third pixel in both directions is sampled, which is enough for a share. Both pictures
  // must have the same size, because the index is worked out from the first alone.
  int changed = 0, total = 0;
  // Two pixels are trimmed from each edge to keep rounding and neighbours out, and the range is
  // cut to the picture. A rectangle wholly outside leaves nothing to sample.
  const int x0 = std::max(0, int(r.x) + 2), x1 = std::min(a.width, int(r.x + r.width) - 2);
  const int y0 = std::max(0, int(r.y) + 2), y1 = std::min(a.height, int(r.y + r.height) - 2);
  for (int y = y0; y < y1; y += 3)
    for (int x = x0; x < x1; x += 3) {
      // Pictures are top row first; window rectangles count from the bottom.
      const std::size_t i = (std::size_t(a.height - 1 - y) * std::size_t(a.width) + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      ++total;
      if (d > 40) ++changed;
    }
  // With nothing sampled the share is 0, which fails the caller's check instead of dividing by
  // zero.
  return total ? double(changed) / total : 0.0;
}

// Every control a player can touch lies inside the window and is drawn there.
void ExpectEveryControlOnScreen(OffscreenView& view, Engine& engine, const Size& size) {
  const Pixels shown = view.Draw(engine);
  const UiLayout layout(size.width, size.height);
  int controls = 0;
  // A copy: each drawing below collects the widgets anew.
  const std::vector<WidgetEntry> widgets = view.View().Widgets();
  for (const WidgetEntry& entry : widgets) {
    GameObject& o = *entry.object;
    const Button* button = o.Get<Button>();
    // Buttons that cannot be pressed now are passed over, unless the object is a touch control as
    // well.
    if (!(button && button->CanPress()) && !o.Get<TouchControl>()) continue;
    ++controls;
    const ScreenRect r = layout.ToWindow(entry.rect);
    const std::string where = o.Path() + " at " + size.shape;
    // Half a pixel is allowed on each side for rounding in the scaling.
    EXPECT_GE(r.x, -0.5f) << where;
    EXPECT_GE(r.y, -0.5f) << where;
    EXPECT_LE(r.x + r.width, float(size.width) + 0.5f) << where;
    EXPECT_LE(r.y + r.height, float(size.height) + 0.5f) << where;
    const Image* image = o.Get<Image>();
    // Without a button and an enabled image there is nothing to compare in pixels, so such a
    // control is checked by its place alone.
    if (!button || !image || !image->IsEnabled()) continue;
    // The control is hidden for one drawing and put back at once. No engine frame runs in between,
    // so the game does not move on and the first picture stays a fair comparison for the next
    // control.
    o.SetActive(false);
    const Pixels without = view.Draw(engine);
    o.SetActive(true);
    EXPECT_GT(ChangedShareIn(shown, without, r), 0.25) << where << " is not drawn where it is";
  }
  // An empty widget list would pass the loop without checking anything.
  EXPECT_GE(controls, 2) << size.shape;
  // The close button of an ad comes from the layout and not from the widget list, so it is checked
  // separately.
  const ScreenRect close = layout.ToWindow(AdOverlay::CloseButton(layout));
  EXPECT_GE(close.x, 0.0f) << size.shape;
  EXPECT_GE(close.y, 0.0f) << size.shape;
  EXPECT_LE(close.x + close.width, float(size.width)) << size.shape;
  EXPECT_LE(close.y + close.height, float(size.height)) << size.shape;
}

TEST(WindowSizeTest, EveryButtonOfTheMenusAndTheLevelIsInsideTheScreenAtEveryShape) {
  const struct {
    const char* state;
    std::function<bool(Engine&)> reach;
  } states[] = {
      {"main menu",
       [](Engine& e) {
         return e.LoadSceneNow("MainMenu") &&
                OffscreenView::RunUntil(
                    e, [&] { return e.GetWorld().FindPath("MainCanvas")->ActiveSelf(); }, 30 * 60);
       }},
      {"level selector",
       [](Engine& e) {
         // There is no condition to wait for here, so two frames are run before drawing.
         if (!e.LoadSceneNow("LevelSelector")) return false;
         e.Frame(1.0f / 60);
         e.Frame(1.0f / 60);
         return true;
       }},
      {"level 0 driving",
       [](Engine& e) {
         if (!e.LoadSceneNow("MainScene")) return false;
         World& w = e.GetWorld();
         if (!OffscreenView::RunUntil(
                 e, [&] { return w.FindPath("Dialogs/InfoBox")->ActiveSelf(); }, 8 * 60))
           return false;
         // The info box is modal and would leave the driving controls out of the widgets, so it is
         // answered first.
         w.FindPath("Dialogs/InfoBox/OK")->Get<Button>()->Press();
         // The fade is drawn over the controls. Until it is gone, hiding a control might change no
         // pixel.
         return OffscreenView::RunUntil(
             e, [&] { return !w.FindPath("FadeCanvas/FadeImage")->ActiveSelf(); }, 6 * 60);
       }},
  };
  // One engine serves all four shapes, so the state is not played through again for each.
  for (const auto& state : states) {
    Engine engine;
    ASSERT_TRUE(state.reach(engine)) << state.state;
    for (const Size& size : kSizes) {
      SCOPED_TRACE(std::string(state.state) + " at " + size.shape);
      OffscreenView view(size.width, size.height);
      ASSERT_EQ(view.Open(), "");
      ExpectEveryControlOnScreen(view, engine, size);
    }
  }
}

TEST(WindowSizeTest, TheThreeDViewIsNotStretchedAtAnyShape) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects": [
      {"name": "Eye", "position": [0, 0, -4], "components": [{"type": "Camera"}]},
      {"name": "Ball", "position": [0, 0, 0], "components": [{"type": "MeshRenderer", "shape": "sphere", "color": [1, 0, 0, 1]}]}]})"));
  engine.Frame(1.0f / 60);
  for (const Size& size : kSizes) {
    OffscreenView view(size.width, size.height);
    ASSERT_EQ(view.Open(), "");
    const Pixels p = view.Draw(engine);
    // The bounds start inside out, so the first red pixel sets all four. If none is found, right
    // stays at -1 and the check after the loop stops the test.
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + x) * 4];
        // Red must lead green and blue by at least two to one, which keeps shaded parts of the
        // ball and drops grey or white pixels.
        if (px[0] < 60 || px[0] < 2 * px[1] || px[0] < 2 * px[2]) continue;  // not the red ball
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    ASSERT_GE(right, left) << size.shape << ": no ball drawn";
    // Both edge pixels belong to the ball, hence the one added.
    const double across = right - left + 1, down = bottom - top + 1;
    EXPECT_NEAR(across / down, 1.0, 0.05) << size.shape << ": a ball " << across << "x" << down;
  }
}

// The window opens at its size where the screen holds it, and a size nobody chose never opens
// larger than the screen, whose shape the layout then fits.
TEST(WindowSizeTest, AWindowSizeNobodyChoseFitsTheScreen) {
  // SDL knows the display's bounds only while its video part is running, so a probe window is
  // opened first. It is closed again before the cases open theirs.
  SDL_Rect usable{};
  {
    GameWindow probe;
    WindowOptions options;
    options.sound = false;
    ASSERT_EQ(probe.Open(options), "");
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  }
  // The sizes are derived from the display found, so the cases hold on any screen. Width and
  // height are limited separately: in the narrow case the width shrinks to the screen while the
  // height stays at half.
  const struct {
    const char* what;
    int width, height;
    bool fitScreen;
    int expectWidth, expectHeight;
  } cases[] = {
      {"the default on a screen too small", usable.w + 600, usable.h + 400, true, usable.w,
       usable.h},
      {"the default on a screen too narrow", usable.w + 600, usable.h / 2, true, usable.w,
       usable.h / 2},
      {"the default where it fits", usable.w / 2, usable.h / 2, true, usable.w / 2, usable.h / 2},
      {"a size the player chose", usable.w + 600, usable.h / 2, false, usable.w + 600,
       usable.h / 2},
  };
  for (const auto& c : cases) {
    GameWindow window;
    WindowOptions options;
    options.width = c.width;
    options.height = c.height;
    options.fitScreen = c.fitScreen;
    options.sound = false;
    ASSERT_EQ(window.Open(options), "") << c.what;
    int width = 0, height = 0;
    // SDL is asked for the size the window really got, not the one that was requested.
    SDL_GetWindowSize(SDL_GetWindowFromID(window.WindowId()), &width, &height);
    EXPECT_EQ(width, c.expectWidth) << c.what;
    EXPECT_EQ(height, c.expectHeight) << c.what;
  }
}

}  // namespace
}  // namespace ft::view::testing
