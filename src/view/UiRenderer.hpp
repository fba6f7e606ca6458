#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Handle.hpp"
#include "view/Pictures.hpp"
#include "view/QuadBatch.hpp"
#include "view/TextCache.hpp"
#include "view/UiLayout.hpp"
#include "view/UiScene.hpp"

namespace ft {
class MiniMap;
class TouchControl;
}  // namespace ft

namespace ft::view {

// Draws the widgets of the scene over the 3D view: images (colour, generated pictures, fill),
// text, buttons with a pressed look, sliders, the on-screen controls, the minimap, and the fade
// image easing in and out instead of snapping.
class UiRenderer {
 public:
  static constexpr int kMinimumFontSize = 32;  // reference pixels: readable for a child
  static constexpr float kFadeSeconds = 0.35f;

  struct Hooks {
    // Draws the minimap's top-down view into a window rectangle.
    std::function<void(const MiniMap&, const ScreenRect&)> miniMap;
    // Where a joystick's knob sits now, each axis -1..1.
    std::function<Vec2(const TouchControl&)> knob;
  };

  UiRenderer(QuadBatch& quads, TextCache& text, PictureCache& pictures)
      : quads_(quads), text_(text), pictures_(pictures) {}

  void Draw(const std::vector<WidgetEntry>& widgets, const UiLayout& layout, const Hooks& hooks,
            double realSeconds);
  // Draws a text in a window rectangle (the overlays' labels use it too).
  void DrawText(const std::string& text, int referenceSize, glm::vec4 color,
                const std::string& alignment, const ScreenRect& rect, const UiLayout& layout);
  // Whether the last drawing had a fade image on screen, shown or easing in or out.
  bool Fading() const { return !fades_.empty(); }

 private:
  struct Fade {
    ScreenRect rect;
    glm::vec4 color{0.0f};
    double shownAt = 0.0;
    double hiddenAt = -1.0;  // still drawn, fading out, after its object went away
    bool seen = false;
  };
  void DrawWidget(const WidgetEntry& widget, const UiLayout& layout, const Hooks& hooks,
                  double realSeconds);
  void DrawFades(double realSeconds);

  QuadBatch& quads_;
  TextCache& text_;
  PictureCache& pictures_;
  std::unordered_map<Handle, Fade> fades_;
};

}  // namespace ft::view
