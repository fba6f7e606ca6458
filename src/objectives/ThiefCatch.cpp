/*
 * Lets a catcher stop a runner within reach and moves both beside the car. Entry stores the runner
 * in ThiefPlayer, which f_CatchTheif and later ChangePosition read, so it must be set before
 * either runs.
 */
#include "objectives/ThiefCatch.hpp"

#include "actors/RunFromPlayer.hpp"
#include "platform/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "services/LevelServices.hpp"

namespace {
// The move at 2.5 s falls between fade on at 1.5 and fade off at 3, so it happens behind the fade.
constexpr float kFadeInSeconds = 1.5f;
constexpr float kPlaceSeconds = 2.5f;
constexpr float kFadeOutSeconds = 3.0f;
// Beside the car, in world axes: they do not turn with the car.
constexpr ft::Vec3 kRunnerOffset{4.0f, -1.4f, 6.0f};
constexpr ft::Vec3 kCatcherOffset{5.0f, 0.0f, 5.0f};
}  // namespace

void ThiefCatch::OnTriggerEnter(ft::Collider& other) {
  if (!other.gameObject().CompareTag("Theif")) return;
  ThiefPlayer = &other.gameObject();
  CatchButton->gameObject().SetActive(true);
  // One more listener on every entry: the button keeps them all.
  CatchButton->AddListener(*this, [this] { f_CatchTheif(); });
}

void ThiefCatch::OnTriggerExit(ft::Collider& other) {
  if (other.gameObject().CompareTag("Theif")) CatchButton->gameObject().SetActive(false);
}

void ThiefCatch::f_CatchTheif() {
  ft::Engine& engine = GetEngine();
  CatchButton->gameObject().SetActive(false);
  ft::GameObject& runner = *ThiefPlayer;
  runner.Get<RunFromPlayer>()->SetEnabled(false);
  runner.Get<ft::BoxCollider>()->SetEnabled(false);
  runner.Child(0)->SetActive(false);
  runner.Child(1)->SetActive(true);
  LevelServices& manager = *GameManage->Get<LevelServices>();
  engine.Invoke(manager, "FadeImageOn", kFadeInSeconds);
  Invoke("ChangePosition", kPlaceSeconds);
  engine.Invoke(manager, "FadeImageFalse", kFadeOutSeconds);
}

void ThiefCatch::ChangePosition() {
  // The car's position is read now, not at the press. A car at (10, 2, 20) puts the runner at (14,
  // 0.6, 26) and the catcher at (15, 2, 25).
  const ft::Vec3 car = GameManage->Get<LevelServices>()->PlayerVehicle->transform().Position();
  ThiefPlayer->transform().SetPosition(car + kRunnerOffset);
  transform().SetPosition(car + kCatcherOffset);
  NextParticle->SetActive(true);
}

void ThiefCatch::Bind(ft::Binder<ThiefCatch>& b) {
  BindCatcher(b);
}
FT_REGISTER_COMPONENT(ThiefCatch);
