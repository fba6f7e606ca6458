#pragma once
#include "level/GameManager.hpp"
#include "platform/Component.hpp"

// Switches the player between walking and driving behind the fade image.
class CarInteraction : public ft::Component {
 public:
  ft::Ref<GameManager> GM;

  void CarEnter();
  void CarExit();
  void AfterFadeEnter();
  void AfterFadeExit();
  void f_FadeImageOn();
  void f_FadeImageOff();
  // The get-out-of-car button shows while the player sits in a car that has (nearly) stopped.
  void FixedUpdate() override;

  static void Bind(ft::Binder<CarInteraction>& b);
};
