#pragma once
#include "platform/Component.hpp"
#include "services/LevelServices.hpp"

// Switches the player between walking and driving behind the fade image.
class CarInteraction : public ft::Component {
 public:
  ft::Ref<LevelServices> GM;

  void CarEnter();
  void CarExit();
  void AfterFadeEnter();
  void AfterFadeExit();
  void f_FadeImageOn();
  void f_FadeImageOff();
  // The get-out-of-car button shows while the player sits in a car that has (nearly) stopped.
  void FixedUpdate() override;
  // True while the player sits in the car and the car is slow enough to be left.
  static bool MayLeaveCar(const LevelServices& gm);

  static void Bind(ft::Binder<CarInteraction>& b);
};
