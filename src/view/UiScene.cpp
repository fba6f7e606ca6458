#include "view/UiScene.hpp"

#include <algorithm>

#include "platform/World.hpp"
#include "platform/ui/Canvas.hpp"

namespace ft::view {

namespace {

bool UnderAnotherCanvas(const GameObject& object) {
  for (const GameObject* p = object.Parent(); p; p = p->Parent())
    if (p->Get<Canvas>()) return true;
  return false;
}

void Collect(GameObject& object, float alpha, std::vector<WidgetEntry>& out) {
  if (!object.ActiveInHierarchy() || object.IsRemoving()) return;
  if (const Canvas* canvas = object.Get<Canvas>(); canvas && !canvas->IsEnabled()) return;
  if (const CanvasGroup* group = object.Get<CanvasGroup>(); group && group->IsEnabled())
    alpha *= group->alpha;
  if (const RectTransform* rect = object.Get<RectTransform>())
    out.push_back({&object, rect->ScreenRect(), alpha});
  for (GameObject* child : object.Children()) Collect(*child, alpha, out);
}

}  // namespace

std::vector<WidgetEntry> CollectWidgets(const World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world.FindAll<Canvas>())
    if (!UnderAnotherCanvas(canvas->gameObject())) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<WidgetEntry> out;
  for (Canvas* canvas : canvases) Collect(canvas->gameObject(), 1.0f, out);
  return out;
}

}  // namespace ft::view
