#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.hpp"
#include "view/GameView.hpp"
#include "view/GameWindow.hpp"
#include "view/InputRouter.hpp"

namespace ft::view::testing {

// A window on the offscreen driver (1280x720 unless told) that draws one frame of an engine
// on request.
class OffscreenView {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  OffscreenView(int width = kWidth, int height = kHeight) : width_(width), height_(height) {}

  // Empty when the window and its context opened; else why not.
  std::string Open() {
    WindowOptions options;
    options.width = width_;
    options.height = height_;
    options.sound = false;
    return window_.Open(options);
  }
  // Runs frames of 1/60 s until done() or maxFrames; true when done() held.
  static bool RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.Frame(1.0f / 60);
    }
    return done();
  }
  // Draws the engine's current state and reads it back.
  Pixels Draw(Engine& engine) {
    seconds_ += 1.0 / 60;
    window_.View().AfterFrame(engine, true, seconds_);
    window_.View().Render(engine, width_, height_, input_, seconds_);
    return GameView::ReadPixels(width_, height_);
  }
  // Draws as into a window that still shows the last frame drawn; false when it drew nothing.
  bool DrawIfChanged(Engine& engine, const std::string& readout = {}) {
    seconds_ += 1.0 / 60;
    window_.View().AfterFrame(engine, true, seconds_);
    return window_.View().Render(engine, width_, height_, input_, seconds_, readout, true);
  }
  GameView& View() { return window_.View(); }

 private:
  int width_ = kWidth;
  int height_ = kHeight;
  GameWindow window_;
  InputRouter input_;
  double seconds_ = 0.0;
};

// The colour at a point in reference pixels (1920x1080, origin bottom-left).
inline glm::vec3 ColorAt(const Pixels& p, Vec2 reference) {
  const int x = std::clamp(int(reference.x / 1920.0f * float(p.width)), 0, p.width - 1);
  const int y =
      std::clamp(p.height - 1 - int(reference.y / 1080.0f * float(p.height)), 0, p.height - 1);
  const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
  return glm::vec3(px[0], px[1], px[2]) / 255.0f;
}

// How many pixels of a reference rectangle differ between two pictures by more than a step.
inline double ChangedShare(const Pixels& a, const Pixels& b, RectTransform::Rect r) {
  int changed = 0, total = 0;
  for (float y = r.y + 2; y < r.y + r.height - 2; y += 4)
    for (float x = r.x + 2; x < r.x + r.width - 2; x += 4) {
      ++total;
      if (glm::length(ColorAt(a, {x, y}) - ColorAt(b, {x, y})) > 0.08f) ++changed;
    }
  return total ? double(changed) / total : 0.0;
}

}  // namespace ft::view::testing
