/*
 * A strike starts the attack clip, asks StrikeRay for a victim tagged Player or Ally, and passes
 * attackDamage to the victim's PlayerHealthBehaviour. PlayerFind calls f_Attack when its timer
 * passes attackwait, so the pace of the strikes is kept there and not here.
 */
#include "actors/EnemyAttack.hpp"

#include "actors/EnemyAnimations.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "actors/StrikeRay.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/AudioSource.hpp"

void EnemyAttack::f_Attack() {
  mainModel->Get<ft::Animation>()->CrossFade(Get<EnemyAnimations>()->attack);
  ft::GameObject* victim = StrikeRay(transform(), 0.5f, hitRange, {"Player", "Ally"}, hit);
  // A miss ends here: the clip has already started, but damage and sound need a victim.
  if (!victim) return;
  PlayerHealthBehaviour* health = victim->Get<PlayerHealthBehaviour>();
  // Whoever can be bitten must be able to be hurt; a scene that forgets it is told, not crashed.
  if (!health) {
    ft::LogError(victim->Path() + " is tagged \"" + victim->tag +
                 "\" but has no PlayerHealthBehaviour");
    return;
  }
  health->TakeDamage(attackDamage);
  // The AudioSource is looked up only when a sound is set, so a silent enemy can do without one.
  if (AttackSound.IsSet()) Get<ft::AudioSource>()->PlayOneShot(AttackSound, 1.0f);
}

void EnemyAttack::f_AttackWait() {
  attack = false;
}

void EnemyAttack::Bind(ft::Binder<EnemyAttack>& b) {
  b.Field("hitRange", &EnemyAttack::hitRange)
      .Field("AttackSound", &EnemyAttack::AttackSound)
      .Field("attack", &EnemyAttack::attack)
      .Field("attackwait", &EnemyAttack::attackwait)
      .Field("attackDamage", &EnemyAttack::attackDamage)
      .Field("mainModel", &EnemyAttack::mainModel)
      .Operation("f_Attack", &EnemyAttack::f_Attack)
      .Operation("f_AttackWait", &EnemyAttack::f_AttackWait);
}
FT_REGISTER_COMPONENT(EnemyAttack);
