/*
 * Binds the two sound clips by name and does nothing else.
 */
#include "actors/PlayerSounds.hpp"

void PlayerSounds::Bind(ft::Binder<PlayerSounds>& b) {
  b.Field("HurtSound", &PlayerSounds::HurtSound).Field("AttackSound", &PlayerSounds::AttackSound);
}
FT_REGISTER_COMPONENT(PlayerSounds);
