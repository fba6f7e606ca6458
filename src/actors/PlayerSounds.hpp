#pragma once
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"

// The player's hurt and strike sounds, authored for the scenes.
class PlayerSounds : public ft::Component {
 public:
  ft::SoundClip HurtSound;
  ft::SoundClip AttackSound;

  static void Bind(ft::Binder<PlayerSounds>& b);
};
