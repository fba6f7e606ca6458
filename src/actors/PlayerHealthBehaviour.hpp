#pragma once
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"

namespace ft {
class Image;
}
class LevelServices;

// The health of the player or a companion, shown as a fill bar; at zero a death body takes its
// place and the level fails.
class PlayerHealthBehaviour : public ft::Component {
 public:
  float health = 100.0f;
  float MaxHealth = 100.0f;
  ft::Ref<ft::Image> HealthBar;
  ft::Ref<ft::Image> PlayerHealthBack;
  ft::ObjectRef DeathBody;
  ft::Ref<LevelServices> GM;
  ft::SoundClip HurtSound;

  void TakeDamage(int damageAmount);

  static void Bind(ft::Binder<PlayerHealthBehaviour>& b);
};
