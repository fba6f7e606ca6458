#pragma once
#include <vector>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"

// Swaps the on-screen controls side for side while "LeftHanded" is stored as 1: the joystick
// and the steering go right, the action buttons and the pedals left. Follows the setting as it
// changes, so a change in the pause box shows at once.
class LeftHandedControls : public ft::Component {
 public:
  std::vector<ft::ObjectRef> controls;

  void Update() override;
  static void Bind(ft::Binder<LeftHandedControls>& b);

 private:
  bool mirrored_ = false;
};
