/*
 * Binds the canvas's sorting order and the group's interactable and alpha by name, and registers
 * both component types.
 */
#include "platform/ui/Canvas.hpp"

namespace ft {

void Canvas::Bind(Binder<Canvas>& b) {
  b.Field("sortingOrder", &Canvas::sortingOrder);
}
FT_REGISTER_COMPONENT(Canvas);

void CanvasGroup::Bind(Binder<CanvasGroup>& b) {
  b.Field("interactable", &CanvasGroup::interactable).Field("alpha", &CanvasGroup::alpha);
}
FT_REGISTER_COMPONENT(CanvasGroup);

}  // namespace ft
