/*
 * Hands the speeds and a fresh press of Jump to WalkStep; a true result sets the jump flag on the
 * model held by PlayerInputControllerC. That component also overwrites speed, so the authored
 * value lasts only until the first sprint.
 */
#include "actors/PlayerMove.hpp"

#include "actors/PlayerInputControllerC.hpp"
#include "actors/Walker.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/media/Animator.hpp"

void PlayerMove::Start() {
  controller = Get<ft::CharacterController>();
}

void PlayerMove::Update() {
  const bool jumpDown = GetEngine().GetInput().GetButtonDown(ft::input::kJump);
  if (WalkStep(moveDirection, *controller, transform(), speed, jumpSpeed, gravity, jumpDown, false))
    Get<PlayerInputControllerC>()->mainModel->Get<ft::Animator>()->SetBool("jump", true);
}

void PlayerMove::Bind(ft::Binder<PlayerMove>& b) {
  b.Field("speed", &PlayerMove::speed)
      .Field("jumpSpeed", &PlayerMove::jumpSpeed)
      .Field("gravity", &PlayerMove::gravity);
}
FT_REGISTER_COMPONENT(PlayerMove);
