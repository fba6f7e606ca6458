/*
 * Turns the vertical axis into a band and the band into an animation, either through Animator
 * parameters or through named Animation clips, as b_Animator chooses. Update first sets a base
 * state, then refines it only while the character controller reports ground below. Whether a fast
 * push means running or walking depends on the sprint flag of PlayerInputControllerC on the same
 * object.
 */
#include "actors/PlayerAnimationC.hpp"

#include "actors/PlayerInputControllerC.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/Animator.hpp"
#include "platform/physics/CharacterController.hpp"

namespace {
// The walk band is 0.01 < mv < 0.9; above 0.9 the player runs or walks fast.
constexpr float kStill = 0.01f;
constexpr float kFast = 0.9f;

enum class Band { kWalk, kFast, kBack, kIdle };

// For example 0.5 is kWalk, 0.95 is kFast, -0.5 is kBack and 0.005 is kIdle, so a stick that
// barely moves around zero does not start a walk.
Band BandOf(float mv) {
  if (mv > kStill && mv < kFast) return Band::kWalk;
  if (mv > kFast) return Band::kFast;
  if (mv < -kStill) return Band::kBack;
  return Band::kIdle;
}
}  // namespace

// An unset reference falls back to this object. This has to come before AnimationSpeedSet, which
// uses mainModel at once.
void PlayerAnimationC::Start() {
  if (!player) player = &gameObject();
  if (!mainModel) mainModel = &gameObject();
  AnimationSpeedSet();
}

// The two branches differ in reach: the Animator's speed applies to everything it plays, while the
// clip branch changes the run clip alone.
void PlayerAnimationC::AnimationSpeedSet() {
  if (b_Animator)
    mainModel->Get<ft::Animator>()->speed = runMaxAnimationSpeed;
  else
    (*mainModel->Get<ft::Animation>())[run].speed = runMaxAnimationSpeed;
}

void PlayerAnimationC::Update() {
  ft::Engine& engine = GetEngine();
  // Paused or behind a dialog: no parameter or clip is touched.
  if (engine.TimeScale() == 0.0f) return;
  if (b_Animator) {
    ft::Animator& animator = *mainModel->Get<ft::Animator>();
    // Both flags are cleared each frame, so the band chosen below has to set its own again and a
    // walk or run cannot outlast the stick.
    animator.SetBool("run", false);
    animator.SetBool("walk", false);
  } else {
    // This is the clip shown in the air, because the return below skips the choice by band; on the
    // ground a later CrossFade in the same frame replaces it.
    mainModel->Get<ft::Animation>()->CrossFade(run);
  }
  const float mv = engine.GetInput().GetAxis(ft::input::kVertical);
  moveVertical = mv;
  const auto* controller = player->Get<ft::CharacterController>();
  // Flags is a bit set, so the mask tests for ground contact alone, whatever else the controller
  // touches.
  if ((controller->Flags() & ft::CharacterController::kBelow) == 0) return;
  const bool sprinting = Get<PlayerInputControllerC>()->sprint;
  if (b_Animator)
    AnimateWithController(mv, sprinting);
  else
    AnimateWithClips(mv, sprinting);
}

void PlayerAnimationC::AnimateWithController(float mv, bool sprinting) {
  ft::Animator& animator = *mainModel->Get<ft::Animator>();
  switch (BandOf(mv)) {
    case Band::kFast:
      if (sprinting) {
        animator.SetBool("walk", false);
        animator.SetBool("run", true);
        return;
      }
      // A full push without a sprint still only walks; run was already cleared in Update.
      animator.SetBool("walk", true);
      return;
    case Band::kWalk:
    case Band::kBack:
      animator.SetBool("walk", true);
      return;
    case Band::kIdle:
      animator.SetBool("idle", true);
      return;
  }
}

void PlayerAnimationC::AnimateWithClips(float mv, bool sprinting) {
  ft::Animation& animation = *mainModel->Get<ft::Animation>();
  switch (BandOf(mv)) {
    case Band::kFast:
      animation.CrossFade(sprinting ? run : walk);
      return;
    case Band::kWalk:
      animation.CrossFade(walk);
      return;
    // Walking backwards shows the idle clip here, whereas the Animator path sets walk for the same
    // band.
    case Band::kBack:
    case Band::kIdle:
      animation.CrossFade(idle);
      return;
  }
}

void PlayerAnimationC::AnimPlay() {
  ft::Log("kjas");
  mainModel->Get<ft::Animation>()->Play(die);
}

void PlayerAnimationC::Bind(ft::Binder<PlayerAnimationC>& b) {
  b.Field("b_Animator", &PlayerAnimationC::b_Animator)
      .Field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
      .Field("backMaxAnimationSpeed", &PlayerAnimationC::backMaxAnimationSpeed)
      .Field("sprintAnimationSpeed", &PlayerAnimationC::sprintAnimationSpeed)
      .Field("mainModel", &PlayerAnimationC::mainModel)
      .Field("idle", &PlayerAnimationC::idle)
      .Field("walk", &PlayerAnimationC::walk)
      .Field("run", &PlayerAnimationC::run)
      .Field("jump", &PlayerAnimationC::jump)
      .Field("die", &PlayerAnimationC::die)
      .Field("attack", &PlayerAnimationC::attack)
      .Operation("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet)
      .Operation("AnimPlay", &PlayerAnimationC::AnimPlay);
}
FT_REGISTER_COMPONENT(PlayerAnimationC);
