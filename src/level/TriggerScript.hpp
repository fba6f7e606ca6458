#pragma once
#include "level/GameManager.hpp"
#include "platform/Component.hpp"

// A finish trigger the walking player enters, and the level-success sequence that objectives
// start through the controller object's own copy.
class TriggerScript : public ft::Component {
 private:
  ft::Ref<GameManager> GM;

 public:
  bool success = true;

  void Start() override;
  void OnTriggerEnter(ft::Collider& other) override;
  void StayinParking();

  static void Bind(ft::Binder<TriggerScript>& b);
};
