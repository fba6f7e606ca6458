#pragma once
#include "platform/Math.hpp"
#include "platform/ads/BannerNetwork.hpp"
#include "platform/ui/RectTransform.hpp"
#include "view/QuadBatch.hpp"

namespace ft::view {

// Maps the 1920x1080 reference canvas onto a window of any size and aspect: one uniform scale
// that fits the whole canvas, centred, so nothing is cut off or stretched.
class UiLayout {
 public:
  UiLayout(int windowWidth, int windowHeight);

  float Scale() const { return scale_; }
  int WindowWidth() const { return width_; }
  int WindowHeight() const { return height_; }
  // A reference rectangle in window pixels (origin bottom-left).
  ScreenRect ToWindow(const RectTransform::Rect& r) const;
  // A window point (origin top-left, as pointer events give it) in reference pixels.
  Vec2 ToReference(Vec2 windowTopLeft) const;
  // The whole window in reference pixels (wider or taller than the canvas on other aspects).
  RectTransform::Rect WindowInReference() const;

  // The strip a banner at a position takes, in reference pixels. Screens keep their titles,
  // buttons and readouts out of it, so a banner never hides them.
  static RectTransform::Rect BannerArea(ads::AdPosition position);

 private:
  int width_ = 1;
  int height_ = 1;
  float scale_ = 1.0f;
  Vec2 offset_{0.0f};
};

}  // namespace ft::view
