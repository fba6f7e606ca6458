#pragma once
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/ui/RectTransform.hpp"
#include "view/UiScene.hpp"

namespace ft::runner {

// One thing on a screen that a child would find too small, unreadable or hidden.
struct UiFinding {
  std::string widget;  // the object's path
  std::string problem;
};

// Judges one screen as the view draws it (the layered widgets and the banners shown): targets
// smaller than a child's finger, text too small, too faint against what is drawn behind it,
// taller than its box as wrapped or half hidden by a dialog, widgets that cover a button or one
// another, and dialogs or rows of their buttons standing off the middle.
class ScreenCheck {
 public:
  static constexpr float kMinimumTarget = 120.0f;  // reference pixels each way
  static constexpr int kMinimumFontSize = 32;
  static constexpr float kMinimumContrast = 4.5f;
  static constexpr float kCentreSlack = 12.0f;  // reference pixels off the middle not seen

  static std::vector<UiFinding> Check(const std::vector<view::WidgetEntry>& layered,
                                      const std::vector<RectTransform::Rect>& banners);
  // The contrast ratio of two colours, 1 (none) to 21 (black on white).
  static float Contrast(glm::vec3 a, glm::vec3 b);
  // The colour drawn at a reference point by the layered widgets below index `below`.
  static glm::vec3 ColourBehind(const std::vector<view::WidgetEntry>& layered, std::size_t below,
                                Vec2 at);
};

}  // namespace ft::runner
