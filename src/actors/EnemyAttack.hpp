#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/physics/Physics.hpp"

// A chasing enemy's bite: `PlayerFind` calls it on its timer; it hurts the player or a
// companion that stands first in front of the enemy.
class EnemyAttack : public ft::Component {
 public:
  std::int32_t hitRange = 1;

 private:
  ft::RaycastHit hit{};

 public:
  ft::SoundClip AttackSound;
  bool attack = false;
  float attackwait = 0.0f;
  std::int32_t attackDamage = 0;
  ft::ObjectRef mainModel;

  void f_Attack();
  void f_AttackWait();

  static void Bind(ft::Binder<EnemyAttack>& b);
};
