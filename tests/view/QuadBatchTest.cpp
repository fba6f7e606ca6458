// Rectangles drawn around a hole show, outside it, exactly the pixels the whole rectangle
// shows, and leave the hole as it was: the minimap's frame is drawn so around its view.
#include <gtest/gtest.h>

#include <algorithm>

#include "OffscreenView.hpp"
#include "view/QuadBatch.hpp"

namespace ft::view::testing {
namespace {

constexpr int kSide = 64;

// A picture whose every pixel differs from its neighbours, half see-through.
Pixels Gradient() {
  Pixels p{kSide, kSide, std::vector<std::uint8_t>(std::size_t(kSide) * kSide * 4)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* px = &p.rgba[(std::size_t(y) * kSide + std::size_t(x)) * 4];
      px[0] = std::uint8_t(x * 4);
      px[1] = std::uint8_t(y * 4);
      px[2] = std::uint8_t((x * 7 + y * 13) % 256);
      px[3] = std::uint8_t(128 + (x + y) % 128);
    }
  return p;
}

class QuadBatchAround : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(view_.Open(), ""); }
  // The window cleared to grey, then the batch's rectangles over it.
  Pixels Draw(const std::function<void(QuadBatch&)>& add) {
    glViewport(0, 0, OffscreenView::kWidth, OffscreenView::kHeight);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    QuadBatch quads;
    quads.Begin(OffscreenView::kWidth, OffscreenView::kHeight);
    add(quads);
    quads.End();
    return GameView::ReadPixels(OffscreenView::kWidth, OffscreenView::kHeight);
  }

  OffscreenView view_;
};

TEST_F(QuadBatchAround, ShowsTheWholeRectangleOutsideTheHoleAndNothingInIt) {
  const Texture texture(Gradient());
  struct Case {
    const char* name;
    ScreenRect rect;
    ScreenRect hole;
    Vec2 uv0, uv1;
  };
  const Case cases[] = {
      {"HoleInside", {100.5f, 80.25f, 400.0f, 300.0f}, {116, 92, 368, 276}, {0, 0}, {1, 1}},
      {"HoleOnAnEdge", {100, 100, 200, 200}, {100, 150, 120, 150}, {0, 0}, {1, 1}},
      {"HolePastTheRectangle", {100, 100, 200, 200}, {250, 50, 200, 400}, {0, 0}, {1, 1}},
      {"PartOfTheTexture", {300, 200, 300, 200}, {350, 250, 100, 50}, {0.25f, 0.1f}, {0.75f, 0.6f}},
  };
  for (const Case& c : cases) {
    const Pixels whole = Draw([&](QuadBatch& q) {
      q.Add(c.rect, {1, 1, 1, 1}, &texture, c.uv0, c.uv1);
    });
    const Pixels around = Draw([&](QuadBatch& q) {
      q.AddAround(c.rect, c.hole, {1, 1, 1, 1}, &texture, c.uv0, c.uv1);
    });
    int differing = 0, holeLeftBare = 0, holePixels = 0;
    for (int y = 0; y < OffscreenView::kHeight; ++y)
      for (int x = 0; x < OffscreenView::kWidth; ++x) {
        // Window rows come top first; the rectangles' y goes up from the bottom.
        const float cx = float(x) + 0.5f, cy = float(OffscreenView::kHeight - 1 - y) + 0.5f;
        const bool inHole = cx > c.hole.x && cx < c.hole.x + c.hole.width && cy > c.hole.y &&
                            cy < c.hole.y + c.hole.height;
        const std::size_t i = (std::size_t(y) * OffscreenView::kWidth + std::size_t(x)) * 4;
        if (inHole) {
          ++holePixels;
          // The window's corner lies outside every rectangle: it shows the bare grey.
          holeLeftBare += std::equal(&around.rgba[i], &around.rgba[i + 3], &around.rgba[0]);
          continue;
        }
        for (int k = 0; k < 3; ++k)
          differing += std::abs(int(whole.rgba[i + k]) - int(around.rgba[i + k])) > 1;
      }
    EXPECT_EQ(differing, 0) << c.name;
    EXPECT_EQ(holeLeftBare, holePixels) << c.name;
  }
}

}  // namespace
}  // namespace ft::view::testing
