#pragma once
#include <SDL.h>

#include <span>
#include <string_view>

namespace ft::view {

// What a held key writes: a button name, or a share of an axis (the arrows and W/A/S/D drive
// both the walking joystick's axes and the car's controls).
struct KeyBinding {
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  std::string_view name;
  float axisValue = 0.0f;  // 0: a button
};

std::span<const KeyBinding> KeyBindings();

}  // namespace ft::view
