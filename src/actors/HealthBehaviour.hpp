#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"

namespace ft {
class Slider;
}
class LevelServices;

// An enemy's health: shown on its slider; at zero a death body takes its place and the level's
// enemy counter is told.
class HealthBehaviour : public ft::Component {
 public:
  std::int32_t health = 100;
  ft::Ref<ft::Slider> HealthBar;
  ft::ObjectRef DeathBody;
  ft::Ref<LevelServices> GM;
  ft::SoundClip HurtSound;

  void TakeDamage(int damageAmount);

  static void Bind(ft::Binder<HealthBehaviour>& b);
};
