#include "actors/CarInteraction.hpp"

#include "platform/media/AudioSource.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/vehicle/CarController.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace {
// The car may be left at this speed or below (the car controller's own unit).
constexpr float kLeaveCarSpeed = 5.0f;
// How far from the car's centre the player steps out: clear of its sides (1.8 m wide) and of its
// ends (4 m long) by the walker's radius and a stride.
constexpr float kSideStep = 1.8f;
constexpr float kEndStep = 2.9f;

// The first spot beside the car, on its left, its right, behind it, then in front of it, where
// the walker's capsule stands clear of walls, hedges, houses and the car; its left side when
// every one is blocked.
ft::Vec3 GetOutSpot(const LevelServices& gm) {
  const ft::Transform& car = gm.PlayerVehicle->transform();
  ft::Vec3 right = car.Right(), forward = car.Forward();
  right.y = forward.y = 0.0f;
  right = glm::normalize(right);
  forward = glm::normalize(forward);
  const ft::Vec3 at = car.Position();
  const ft::Vec3 spots[] = {at - right * kSideStep, at + right * kSideStep, at - forward * kEndStep,
                            at + forward * kEndStep};
  const ft::CharacterController* walker = gm.Player->Get<ft::CharacterController>();
  if (!walker) return spots[0];
  for (const ft::Vec3& spot : spots)
    if (ft::physics::CapsuleFits(gm.GetEngine(), spot + walker->center, walker->radius,
                                 walker->height, walker->layer, walker->mask))
      return spot;
  return spots[0];
}

void SetWalkingControls(LevelServices& gm, bool active) {
  gm.TrackPad->SetActive(active);
  gm.Joystick->SetActive(active);
  gm.CfppButtons[0]->SetActive(active);
}
// The car drives only with the player at the wheel: on foot, W is the walking key.
void SetAtTheWheel(LevelServices& gm, bool seated) {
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

bool CarInteraction::MayLeaveCar(const LevelServices& gm) {
  // A player removed after a death sits in no car: there is no one to step out.
  const ft::GameObject* player = gm.Player.Get();
  return player && !player->ActiveSelf() &&
         gm.PlayerVehicle->Get<ft::CarController>()->CurrentSpeed() <= kLeaveCarSpeed;
}

void CarInteraction::AfterFadeEnter() {
  LevelServices& gm = *GM;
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
  LevelServices& gm = *GM;
  if (!gm.Player) return;
  gm.Player->transform().SetPosition(GetOutSpot(gm));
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
      .Required()
      .Operation("CarEnter", &CarInteraction::CarEnter)
      .Operation("CarExit", &CarInteraction::CarExit)
      .Operation("AfterFadeEnter", &CarInteraction::AfterFadeEnter)
      .Operation("AfterFadeExit", &CarInteraction::AfterFadeExit)
      .Operation("f_FadeImageOn", &CarInteraction::f_FadeImageOn)
      .Operation("f_FadeImageOff", &CarInteraction::f_FadeImageOff);
}
FT_REGISTER_COMPONENT(CarInteraction);
