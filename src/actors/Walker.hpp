#pragma once
#include "platform/Math.hpp"

namespace ft {
class CharacterController;
class Transform;
}  // namespace ft

// The joystick walk shared by the player and by characters steered like the player: on the
// ground the velocity follows the joystick in the object's axes (a jump sets its upward speed),
// in the air it keeps its take-off value while gravity pulls it down. A character that finds its
// way (not the player) turns from a blocked direction to a clear one. Returns true when the jump
// was taken this frame.
bool WalkStep(ft::Vec3& moveDirection, ft::CharacterController& controller,
              const ft::Transform& transform, float speed, float jumpSpeed, float gravity,
              bool jumpRequested, bool findWay);
