/*
 * Keeps the sprint flag and writes the matching speed into PlayerMove, which does the actual
 * walking. Update checks for the end of a sprint first, then holds the sprint speed or looks for a
 * new start.
 */
#include "actors/PlayerInputControllerC.hpp"

#include "actors/PlayerMove.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"

namespace {
// A sprint starts with the stick pushed past this and ends when it eases below the floor.
constexpr float kSprintStart = 0.9f;
// The wide gap between the two limits keeps a sprint steady: a stick eased from 0.95 to 0.5 goes
// on sprinting, though 0.5 could not start one.
constexpr float kSprintFloor = 0.02f;
}  // namespace

void PlayerInputControllerC::Start() {
  controller = Get<ft::CharacterController>();
}

bool PlayerInputControllerC::SprintEnds() const {
  const ft::Input& input = GetEngine().GetInput();
  return input.GetButtonUp(ft::input::kSprint) ||
         input.GetAxis(ft::input::kVertical) < kSprintFloor ||
         input.GetButtonDown(ft::input::kFire) || input.GetKeyUp(ft::input::kLeftShift);
}

void PlayerInputControllerC::SetMoveSpeed(float value) const {
  Get<PlayerMove>()->speed = value;
}

void PlayerInputControllerC::Update() {
  const ft::Input& input = GetEngine().GetInput();
  // Walking speed is written back only at this change; on other walking frames PlayerMove keeps
  // the speed it has.
  if (sprint && SprintEnds()) {
    sprint = false;
    SetMoveSpeed(walkSpeed);
  }
  const float vertical = input.GetAxis(ft::input::kVertical);
  moveVertical = vertical;
  if (sprint) {
    SetMoveSpeed(sprintSpeed);
    return;
  }
  const bool standing = (controller->Flags() & ft::CharacterController::kBelow) != 0;
  // Only the flag is set here; the sprint speed reaches PlayerMove in the next Update, if no end
  // condition holds by then.
  if (input.GetButtonDown(ft::input::kSprint) && vertical > kSprintStart && standing) sprint = true;
}

void PlayerInputControllerC::Bind(ft::Binder<PlayerInputControllerC>& b) {
  b.Field("unableToMove", &PlayerInputControllerC::unableToMove)
      .Field("mainModel", &PlayerInputControllerC::mainModel)
      .Field("walkSpeed", &PlayerInputControllerC::walkSpeed)
      .Field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
      .Field("sprint", &PlayerInputControllerC::sprint)
      .Field("WalkSound", &PlayerInputControllerC::WalkSound);
}
FT_REGISTER_COMPONENT(PlayerInputControllerC);
