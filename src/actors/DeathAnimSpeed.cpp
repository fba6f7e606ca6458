/*
 * Each time the object is enabled, the Scorpion_die clip is set to 0.3 of normal speed and the
 * object's removal is scheduled destroytime seconds ahead.
 */
#include "actors/DeathAnimSpeed.hpp"

#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"

void DeathAnimSpeed::OnEnable() {
  (*Get<ft::Animation>())["Scorpion_die"].speed = 0.3f;
  GetEngine().Destroy(gameObject(), destroytime);
}

void DeathAnimSpeed::Bind(ft::Binder<DeathAnimSpeed>& b) {
  b.Field("destroytime", &DeathAnimSpeed::destroytime);
}
FT_REGISTER_COMPONENT(DeathAnimSpeed);
