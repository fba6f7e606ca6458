#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// Marks a widget as an on-screen control that the view drives from touches and the mouse:
// a joystick writing two axes, a touch pad writing how far a finger dragged over it, or a
// hold-button writing a button name while a finger is on it.
class TouchControl : public Component {
 public:
  std::string kind = "button";  // "joystick", "touchpad", "button"
  std::string inputName;        // the button a hold-button writes ("Jump", "Sprint", ...)
  std::string horizontalAxis = "Horizontal";  // axes of a joystick or a touch pad
  std::string verticalAxis = "Vertical";
  float axisValue =
      1.0f;  // a hold-button naming an axis (the car's pedals, steering) sets it to this
  static void Bind(Binder<TouchControl>& b);
};

}  // namespace ft
