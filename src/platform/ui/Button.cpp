/*
 * Gates a press on the state of the widget and its ancestors, then runs the bindings and the
 * listeners. Press checks CanPress and stamps the frame that ShowsPressed reads; calling Click
 * directly skips both.
 */
#include "platform/ui/Button.hpp"

#include "platform/Engine.hpp"
#include "platform/ui/Canvas.hpp"

namespace ft {

void Button::AddListener(const Component& owner, std::function<void()> listener) {
  listeners_.push_back(Listener{owner.GetHandle(), std::move(listener)});
}

bool Button::CanPress() const {
  if (!IsActiveAndEnabled() || !interactable) return false;
  // The walk starts at the button's own object, so a group or canvas placed on it counts too.
  for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
    if (const CanvasGroup* group = o->Get<CanvasGroup>(); group && !group->interactable)
      return false;
    if (const Canvas* canvas = o->Get<Canvas>(); canvas && !canvas->IsEnabled()) return false;
  }
  return true;
}

bool Button::Press() {
  if (!CanPress()) return false;
  pressedFrame_ = GetEngine().FrameCount();
  Click();
  return true;
}

void Button::Click() {
  // Bindings and listeners added during the click act from the next click.
  const std::vector<BoundOperation> bindings = onClick;
  for (const BoundOperation& binding : bindings) binding.Run();
  const std::size_t n = listeners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Copied, since a listener that adds another may reallocate the vector while this one runs.
    const Listener listener = listeners_[i];
    if (ResolveComponent(listener.owner)) listener.call();
  }
}

bool Button::ShowsPressed() const {
  // Zero stands for no press yet; a press on frame 100 shows through frame 107.
  return pressedFrame_ != 0 && GetEngine().FrameCount() - pressedFrame_ < 8;
}

void Button::Bind(Binder<Button>& b) {
  b.Field("onClick", &Button::onClick).Field("interactable", &Button::interactable);
}
FT_REGISTER_COMPONENT(Button);

}  // namespace ft
