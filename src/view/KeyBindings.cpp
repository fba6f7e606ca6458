/*
 * Keeps the fixed table that ties keyboard keys to input names and hands it out as a read-only
 * view, leaving it to the caller to apply the rows.
 */
#include "view/KeyBindings.hpp"

#include <array>

#include "platform/Input.hpp"

namespace ft::view {

namespace {

using namespace ft::input;

// A key can have several rows and each one counts: W writes both kVertical and kThrottle, so a
// lookup must not stop at the first match. Rows without a value keep axisValue 0, which makes them
// buttons.
constexpr std::array kBindings{
    KeyBinding{SDL_SCANCODE_W, kVertical, 1.0f},
    KeyBinding{SDL_SCANCODE_UP, kVertical, 1.0f},
    KeyBinding{SDL_SCANCODE_S, kVertical, -1.0f},
    KeyBinding{SDL_SCANCODE_DOWN, kVertical, -1.0f},
    KeyBinding{SDL_SCANCODE_D, kHorizontal, 1.0f},
    KeyBinding{SDL_SCANCODE_A, kHorizontal, -1.0f},
    // On foot the left and right arrows turn the walking camera (A/D strafe), as a touch pad
    // dragged steadily.
    KeyBinding{SDL_SCANCODE_RIGHT, kLookX, kLookPerSecond, true},
    KeyBinding{SDL_SCANCODE_LEFT, kLookX, -kLookPerSecond, true},
    KeyBinding{SDL_SCANCODE_W, kThrottle, 1.0f},
    KeyBinding{SDL_SCANCODE_UP, kThrottle, 1.0f},
    KeyBinding{SDL_SCANCODE_S, kBrake, 1.0f},
    KeyBinding{SDL_SCANCODE_DOWN, kBrake, 1.0f},
    KeyBinding{SDL_SCANCODE_D, kSteer, 1.0f},
    KeyBinding{SDL_SCANCODE_RIGHT, kSteer, 1.0f},
    KeyBinding{SDL_SCANCODE_A, kSteer, -1.0f},
    KeyBinding{SDL_SCANCODE_LEFT, kSteer, -1.0f},
    KeyBinding{SDL_SCANCODE_SPACE, kJump},
    KeyBinding{SDL_SCANCODE_LSHIFT, kSprint},
    KeyBinding{SDL_SCANCODE_RSHIFT, kSprint},
    KeyBinding{SDL_SCANCODE_LSHIFT, kLeftShift},
    KeyBinding{SDL_SCANCODE_F, kFire},
    KeyBinding{SDL_SCANCODE_E, kEating},
    KeyBinding{SDL_SCANCODE_ESCAPE, kEscape},
    KeyBinding{SDL_SCANCODE_AC_BACK, kEscape},
    KeyBinding{SDL_SCANCODE_N, kN},
};

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const KeyBinding> KeyBindings() {
  return kBindings;
}

}  // namespace ft::view
