#pragma once
#include <SDL.h>

#include <span>
#include <string_view>

namespace ft::view {

// Look axis a second for a held arrow key or the gamepad's right stick pushed fully: 144 degrees
// a second on foot, at any frame rate.
inline constexpr float kLookPerSecond = 7.2f;

// What a held key writes: a button name, or a share of an axis (the arrows and W/A/S/D drive
// both the walking joystick's axes and the car's controls).
struct KeyBinding {
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  std::string_view name;
  float axisValue = 0.0f;  // 0: a button
  // A look axis is a turn this frame, not a position: its value is a rate per second of frame
  // time, so turning keeps one speed whatever the frame cap.
  bool perSecond = false;
};

std::span<const KeyBinding> KeyBindings();

}  // namespace ft::view
