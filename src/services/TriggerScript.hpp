#pragma once
#include "platform/Component.hpp"
#include "services/LevelServices.hpp"

// A finish trigger the walking player enters, and the level-success sequence that objectives
// start through the controller object's own copy.
class TriggerScript : public ft::Component {
 private:
  ft::Ref<LevelServices> GM;

 public:
  bool success = true;

  void Start() override;
  void OnTriggerEnter(ft::Collider& other) override;
  void StayinParking();

  static void Bind(ft::Binder<TriggerScript>& b);
};
