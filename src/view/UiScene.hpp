#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Handle.hpp"
#include "platform/ui/RectTransform.hpp"

namespace ft {
class GameObject;
class World;
}  // namespace ft

namespace ft::view {

// A widget object to draw, in drawing order, with its rectangle and the opacity of the canvas
// groups above it.
struct WidgetEntry {
  enum class Layer { Base, Fade, Dialog };
  GameObject* object = nullptr;
  RectTransform::Rect rect;
  float alpha = 1.0f;
  Layer layer = Layer::Base;
  // The shade under a modal dialog (object is the dialog): drawn over the whole window, it
  // takes every press that reaches it.
  bool shade = false;
};

// Every widget of the enabled canvases that is active in the hierarchy: canvases by sorting
// order (lower first), widgets in tree order, so later entries lie on top.
std::vector<WidgetEntry> CollectWidgets(const World& world);

// The one layering rule of every screen, for drawing and for presses alike: the world's widgets
// and controls first (the touch pad under all of them), then the fade images, then the open
// dialogs, the most recently opened on top. A modal dialog lies on a shade over everything below
// it; the controls (buttons and on-screen controls outside the dialogs) under a modal dialog, or
// covered by any dialog, are left out, so they neither show nor take presses.
class UiSceneLayers {
 public:
  std::vector<WidgetEntry> Layer(const std::vector<WidgetEntry>& collected);

 private:
  std::unordered_map<Handle, std::uint64_t> openedAt_;
  std::uint64_t opened_ = 0;
};

// True for the full-screen fade image (by its picture or its object's name).
bool IsFadeImage(const std::string& sprite, const std::string& objectName);

// Whether two reference rectangles share any area.
bool Overlaps(const RectTransform::Rect& a, const RectTransform::Rect& b);

}  // namespace ft::view
