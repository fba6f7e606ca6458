#pragma once
#include "platform/Component.hpp"

namespace ft {

// A widget's rectangle in the 1920x1080 reference canvas: anchors within the parent rectangle,
// a pivot within its own, an offset of the pivot from the anchors and a size.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};  // reference pixels, y up
  Vec2 sizeDelta{100.0f, 100.0f};     // reference pixels added to the anchors' span

  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // reference pixels, origin bottom-left
    bool Contains(Vec2 p) const {
      return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
  };
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  // The rectangle in reference pixels, through the parents' rectangles (the canvas is the root).
  Rect ScreenRect() const;

  static void Bind(Binder<RectTransform>& b);
};

}  // namespace ft
