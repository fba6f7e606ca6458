#include "actors/CarInteraction.hpp"

#include "platform/media/AudioSource.hpp"
#include "platform/vehicle/CarController.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace {
// The car may be left at this speed or below (the car controller's own unit).
constexpr float kLeaveCarSpeed = 5.0f;
// Where the player steps out, beside the car in world axes.
constexpr ft::Vec3 kExitOffset{4.0f, 0.0f, 4.0f};

void SetWalkingControls(GameManager& gm, bool active) {
  gm.TrackPad->SetActive(active);
  gm.Joystick->SetActive(active);
  gm.CfppButtons[0]->SetActive(active);
}
// The car drives only with the player at the wheel: on foot, W is the walking key.
void SetAtTheWheel(GameManager& gm, bool seated) {
  if (auto* car = gm.PlayerVehicle->Get<ft::CarController>()) car->SetEnabled(seated);
}
}  // namespace

void CarInteraction::CarEnter() {
  GM->CarIn->gameObject().SetActive(false);
  f_FadeImageOn();
  Invoke("AfterFadeEnter", 1.0f);
  Invoke("f_FadeImageOff", 2.0f);
}

void CarInteraction::CarExit() {
  GM->CarOut->gameObject().SetActive(false);
  f_FadeImageOn();
  Invoke("AfterFadeExit", 1.0f);
  Invoke("f_FadeImageOff", 2.0f);
}

bool CarInteraction::MayLeaveCar(const GameManager& gm) {
  // A player removed after a death sits in no car: there is no one to step out.
  const ft::GameObject* player = gm.Player.Get();
  return player && !player->ActiveSelf() &&
         gm.PlayerVehicle->Get<ft::CarController>()->CurrentSpeed() <= kLeaveCarSpeed;
}

void CarInteraction::AfterFadeEnter() {
  GameManager& gm = *GM;
  // A switch requested before the player died has no one left to seat.
  if (!gm.Player) return;
  gm.PlayerVehicle->Get<ft::AudioSource>()->SetEnabled(true);
  SetAtTheWheel(gm, true);
  gm.Player->SetActive(false);
  gm.MainCamera->gameObject().SetActive(false);
  gm.CarCamera->SetActive(true);
  gm.CarCanvas->gameObject().SetActive(true);
  gm.MiniMap->Get<ft::MiniMap>()->SetTarget(gm.PlayerVehicle.Get());
  SetWalkingControls(gm, false);
}

void CarInteraction::AfterFadeExit() {
  GameManager& gm = *GM;
  if (!gm.Player) return;
  gm.Player->transform().SetPosition(gm.PlayerVehicle->transform().Position() + kExitOffset);
  gm.PlayerVehicle->Get<ft::AudioSource>()->SetEnabled(false);
  SetAtTheWheel(gm, false);
  gm.Player->SetActive(true);
  gm.MainCamera->gameObject().SetActive(true);
  gm.CarCamera->SetActive(false);
  gm.CarCanvas->gameObject().SetActive(false);
  gm.MiniMap->Get<ft::MiniMap>()->SetTarget(gm.Player.Get());
  SetWalkingControls(gm, true);
}

void CarInteraction::f_FadeImageOn() {
  GM->FadeImage->SetActive(true);
}

void CarInteraction::f_FadeImageOff() {
  GM->FadeImage->SetActive(false);
}

void CarInteraction::FixedUpdate() {
  GM->CarOut->gameObject().SetActive(MayLeaveCar(*GM));
}

void CarInteraction::Bind(ft::Binder<CarInteraction>& b) {
  b.Field("GM", &CarInteraction::GM)
      .Operation("CarEnter", &CarInteraction::CarEnter)
      .Operation("CarExit", &CarInteraction::CarExit)
      .Operation("AfterFadeEnter", &CarInteraction::AfterFadeEnter)
      .Operation("AfterFadeExit", &CarInteraction::AfterFadeExit)
      .Operation("f_FadeImageOn", &CarInteraction::f_FadeImageOn)
      .Operation("f_FadeImageOff", &CarInteraction::f_FadeImageOff);
}
FT_REGISTER_COMPONENT(CarInteraction);
