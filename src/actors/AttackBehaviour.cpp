#include "actors/AttackBehaviour.hpp"

#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerAnimationC.hpp"
#include "actors/StrikeRay.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/AudioSource.hpp"

void AttackBehaviour::Update() {
  if (!GetEngine().GetInput().GetButtonDown(ft::input::kFire) || attack) return;
  // The strike plays on the upper layer so the legs keep walking on layer 0.
  const PlayerAnimationC& animation = *Get<PlayerAnimationC>();
  ft::Animation& clips = *animation.mainModel->Get<ft::Animation>();
  clips[animation.attack].layer = 1;
  clips.Play(animation.attack);
  Get<ft::AudioSource>()->PlayOneShot(Attacksound, 1.0f);
  Attack();
}

void AttackBehaviour::Attack() {
  attack = true;
  Invoke("AttackWait", attackwait);
  ft::GameObject* enemy = StrikeRay(transform(), 1.0f, hitRange, {"Enemy"}, hit);
  if (!enemy) return;
  // Hide-and-seek's wrong hiding places are tagged "Enemy" too but have no health: a strike on
  // one does nothing.
  if (HealthBehaviour* health = enemy->Get<HealthBehaviour>()) health->TakeDamage(attackDamage);
}

void AttackBehaviour::AttackWait() {
  attack = false;
}

void AttackBehaviour::Bind(ft::Binder<AttackBehaviour>& b) {
  b.Field("hitRange", &AttackBehaviour::hitRange)
      .Field("attack", &AttackBehaviour::attack)
      .Field("attackwait", &AttackBehaviour::attackwait)
      .Field("attackDamage", &AttackBehaviour::attackDamage)
      .Field("Attacksound", &AttackBehaviour::Attacksound)
      .Operation("Attack", &AttackBehaviour::Attack)
      .Operation("AttackWait", &AttackBehaviour::AttackWait);
}
FT_REGISTER_COMPONENT(AttackBehaviour);
