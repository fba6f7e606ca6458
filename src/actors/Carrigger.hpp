#pragma once
#include "level/GameManager.hpp"
#include "platform/Component.hpp"

// On the player's car: destination markers stop it and put the player back on foot.
class Carrigger : public ft::Component {
 public:
  ft::Ref<GameManager> GM;
  ft::ObjectRef NextParticle;

  void Update() override;
  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<Carrigger>& b);

 private:
  void ReachMarker(ft::GameObject& marker);
};
