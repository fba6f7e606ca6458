/*
 * Each frame the Jump button and this component's speeds go to the shared WalkStep, which also
 * gets the controller that Start looked up. moveDirection is a member and not a local, so its
 * value lasts from one frame to the next.
 */
#include "actors/EnemyMove.hpp"

#include "actors/Walker.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/navigation/Navigation.hpp"

void EnemyMove::Awake() {
  ft::Navigation::Walks(gameObject());
}

void EnemyMove::Start() {
  controller = Get<ft::CharacterController>();
}

void EnemyMove::Update() {
  // Jump held: the character jumps again on every landing.
  const bool jumpHeld = GetEngine().GetInput().GetButton(ft::input::kJump);
  WalkStep(moveDirection, *controller, transform(), speed, jumpSpeed, gravity, jumpHeld, true);
}

void EnemyMove::Bind(ft::Binder<EnemyMove>& b) {
  b.Field("speed", &EnemyMove::speed)
      .Field("jumpSpeed", &EnemyMove::jumpSpeed)
      .Field("gravity", &EnemyMove::gravity);
}
FT_REGISTER_COMPONENT(EnemyMove);
