/*
 * Shows the CarIn button of LevelServices when the PlayerCar collider enters the trigger and hides
 * it on exit, and starts a meal when the eating button goes down. A meal hides the game GUI and
 * leaves its return to a delayed call on LevelServices.
 */
#include "objectives/PlayerController.hpp"

#include "actors/PlayerAnimationC.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/media/Animation.hpp"
#include "platform/physics/Collider.hpp"
#include "services/LevelServices.hpp"

namespace {
constexpr float kEatingSeconds = 3.0f;
// Above the movement fades on layer 0, which would otherwise fade the meal out.
constexpr int kEatingLayer = 1;
}  // namespace

void PlayerController::Update() {
  if (GetEngine().GetInput().GetButtonDown(ft::input::kEating)) Eating();
}

void PlayerController::OnTriggerEnter(ft::Collider& other) {
  if (other.gameObject().CompareTag("PlayerCar")) ShowCarIn(true);
}

void PlayerController::OnTriggerExit(ft::Collider& other) {
  if (other.gameObject().CompareTag("PlayerCar")) ShowCarIn(false);
}

void PlayerController::ShowCarIn(bool shown) const {
  GameManage->Get<LevelServices>()->CarIn->gameObject().SetActive(shown);
}

// Plays the clip that PlayerAnimationC names jump as the meal. The GUI returns after 3 s whatever
// the clip's length.
void PlayerController::Eating() {
  LevelServices& manager = *GameManage->Get<LevelServices>();
  manager.HideGameGUI();
  const PlayerAnimationC& animation = *Get<PlayerAnimationC>();
  ft::Animation& clips = *animation.mainModel->Get<ft::Animation>();
  clips.Play(animation.jump);
  clips[animation.jump].layer = kEatingLayer;
  GetEngine().Invoke(manager, "ShowGameGUI", kEatingSeconds);
}

void PlayerController::Bind(ft::Binder<PlayerController>& b) {
  b.Field("GameManage", &PlayerController::GameManage)
      .Operation("Eating", &PlayerController::Eating);
}
FT_REGISTER_COMPONENT(PlayerController);
