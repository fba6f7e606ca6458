#include "view/UiLayout.hpp"

#include <algorithm>

namespace ft::view {

UiLayout::UiLayout(int windowWidth, int windowHeight)
    : width_(std::max(windowWidth, 1)), height_(std::max(windowHeight, 1)) {
  scale_ = std::min(float(width_) / RectTransform::kReferenceWidth,
                    float(height_) / RectTransform::kReferenceHeight);
  offset_ = {(float(width_) - RectTransform::kReferenceWidth * scale_) * 0.5f,
             (float(height_) - RectTransform::kReferenceHeight * scale_) * 0.5f};
}

ScreenRect UiLayout::ToWindow(const RectTransform::Rect& r) const {
  return {offset_.x + r.x * scale_, offset_.y + r.y * scale_, r.width * scale_, r.height * scale_};
}

Vec2 UiLayout::ToReference(Vec2 p) const {
  return {(p.x - offset_.x) / scale_, (float(height_) - p.y - offset_.y) / scale_};
}

RectTransform::Rect UiLayout::WindowInReference() const {
  return {-offset_.x / scale_, -offset_.y / scale_, float(width_) / scale_,
          float(height_) / scale_};
}

RectTransform::Rect UiLayout::BannerArea(ads::AdPosition position) {
  if (position == ads::AdPosition::Top)
    return {RectTransform::kReferenceWidth * 0.5f - 480.0f,
            RectTransform::kReferenceHeight - 140.0f, 960.0f, 140.0f};
  // A medium rectangle (300 by 250) at 1.2 reference pixels a point: it keeps to the corner,
  // clear of a dialog in the middle of the screen.
  return {20.0f, 20.0f, 360.0f, 300.0f};
}

}  // namespace ft::view
