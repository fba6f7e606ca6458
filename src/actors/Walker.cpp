/*
 * Turns the joystick axes into one frame of character movement, with moveDirection carried by the
 * caller between frames so that a jump or fall continues.
 */
#include "actors/Walker.hpp"

#include "actors/WayToward.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/physics/CharacterController.hpp"

bool WalkStep(ft::Vec3& moveDirection, ft::CharacterController& controller,
              const ft::Transform& transform, float speed, float jumpSpeed, float gravity,
              bool jumpRequested, bool findWay) {
  ft::Engine& engine = controller.GetEngine();
  const ft::Input& input = engine.GetInput();
  bool jumped = false;
  if (controller.IsGrounded()) {
    const ft::Vec3 local{input.GetAxis(ft::input::kHorizontal), 0.0f,
                         input.GetAxis(ft::input::kVertical)};
    moveDirection = transform.Rotation() * local * speed;
    if (findWay) moveDirection = WayAlong(engine, transform.Position(), moveDirection);
    if (jumpRequested) {
      moveDirection.y = jumpSpeed;
      jumped = true;
    }
  }
  const float dt = engine.DeltaTime();
  // Gravity is taken off in the frame of the jump too: jumpSpeed 8, gravity 20 and a dt of 0.02
  // leave 7.6 upward.
  moveDirection.y -= gravity * dt;
  controller.Move(moveDirection * dt);
  return jumped;
}
