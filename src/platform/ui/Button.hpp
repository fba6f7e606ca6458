#pragma once
#include <functional>
#include <vector>

#include "platform/BoundOperation.hpp"
#include "platform/Component.hpp"

namespace ft {

// A pressable widget: its authored bindings run first, then the listeners added at run time,
// in the order added, skipping those whose component was removed. The game adds listeners and
// never removes them.
class Button : public Component {
 public:
  std::vector<BoundOperation> onClick;
  bool interactable = true;

  // Adds a listener owned by a component; it is skipped once that component is gone.
  void AddListener(const Component& owner, std::function<void()> listener);
  std::size_t ListenerCount() const { return listeners_.size(); }

  // True while a press would reach the button: object active in the hierarchy, button
  // interactable, every canvas group above interactive and the canvas enabled.
  bool CanPress() const;
  // A player's press: runs the click when CanPress. Returns whether it ran.
  bool Press();
  // Runs the bindings and listeners (what a press does once it reaches the button).
  void Click();
  // True for a few frames after a press, for the view's pressed look.
  bool ShowsPressed() const;

  static void Bind(Binder<Button>& b);

 private:
  struct Listener {
    Handle owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  std::uint64_t pressedFrame_ = 0;
};

}  // namespace ft
