#pragma once
#include <vector>

#include "platform/ui/RectTransform.hpp"

namespace ft {
class GameObject;
class World;
}  // namespace ft

namespace ft::view {

// A widget object to draw, in drawing order, with its rectangle and the opacity of the canvas
// groups above it.
struct WidgetEntry {
  GameObject* object = nullptr;
  RectTransform::Rect rect;
  float alpha = 1.0f;
};

// Every widget of the enabled canvases that is active in the hierarchy: canvases by sorting
// order (lower first), widgets in tree order, so later entries lie on top.
std::vector<WidgetEntry> CollectWidgets(const World& world);

}  // namespace ft::view
