#pragma once
#include "platform/Component.hpp"
#include "services/LevelServices.hpp"

// On the player's car: destination markers stop it and put the player back on foot.
class Carrigger : public ft::Component {
 public:
  ft::Ref<LevelServices> GM;
  ft::ObjectRef NextParticle;

  void Update() override;
  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<Carrigger>& b);

 private:
  void ReachMarker(ft::GameObject& marker);
};
