#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/physics/Physics.hpp"

// The walking player's strike on "Fire1": the attack clip on the upper layer, a sound, and a
// short ray that hurts the enemy in front; new strikes wait for the cool-down.
class AttackBehaviour : public ft::Component {
 public:
  std::int32_t hitRange = 1;

 private:
  ft::RaycastHit hit{};

 public:
  bool attack = false;
  float attackwait = 0.0f;
  std::int32_t attackDamage = 0;
  ft::SoundClip Attacksound;

  void Update() override;
  void Attack();
  void AttackWait();

  static void Bind(ft::Binder<AttackBehaviour>& b);
};
