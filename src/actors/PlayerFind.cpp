/*
 * Each frame the distance to the player picks one of three states: idle beyond DetectDistance, run
 * closer while farther than MinDist, or stand and strike within MinDist. Clip names come from
 * EnemyAnimations and the strike itself from EnemyAttack, both on the same object.
 */
#include "actors/PlayerFind.hpp"

#include "actors/EnemyAnimations.hpp"
#include "actors/EnemyAttack.hpp"
#include "actors/WayToward.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"
#include "platform/navigation/Navigation.hpp"

void PlayerFind::Awake() {
  ft::Navigation::Walks(gameObject());
}

void PlayerFind::Start() {
  // Keeps the detection radius from being smaller than MaxDist: with the defaults 0 and 10 it
  // becomes 12, while an authored 11 stays as it is.
  if (DetectDistance < MaxDist) DetectDistance = MaxDist + 2;
}

void PlayerFind::Update() {
  if (!Player) return;
  const float dt = GetEngine().DeltaTime();
  const ft::Vec3 target = Player->transform().Position();
  const float distance = glm::distance(transform().Position(), target);
  const float detect = static_cast<float>(DetectDistance);
  ft::Animation& clips = *mainModel->Get<ft::Animation>();
  const EnemyAnimations& names = *Get<EnemyAnimations>();

  if (distance >= detect) clips.CrossFade(names.idle);
  if (distance > detect) return;

  transform().LookAt(target);
  // The chase returns early, so the strike timer below does not advance while the enemy is still
  // running.
  if (distance > static_cast<float>(MinDist)) {
    transform().Translate(StepToward(transform(), target) * static_cast<float>(MoveSpeed) * dt);
    clips.CrossFade(names.run);
    if (AnimSpped) clips[names.run].speed = 2.0f;
    return;
  }

  // Within reach: the timer runs only here and keeps its value while the player is away.
  EnemyAttack& bite = *Get<EnemyAttack>();
  timer += dt;
  // The comparison is strict: with attackwait 1 and frames of 0.5 s the timer reads 0.5, 1.0, 1.5,
  // and the strike comes on the third frame. The reset to zero drops the surplus 0.5.
  if (timer > bite.attackwait) {
    timer = 0.0f;
    clips.CrossFade(names.attack);
    bite.f_Attack();
  }
}

void PlayerFind::Bind(ft::Binder<PlayerFind>& b) {
  b.Field("Player", &PlayerFind::Player)
      .Field("Target", &PlayerFind::Target)
      .Field("mainModel", &PlayerFind::mainModel)
      .Required()
      .Has<ft::Animation>()
      .Field("DetectDistance", &PlayerFind::DetectDistance)
      .Field("MoveSpeed", &PlayerFind::MoveSpeed)
      .Field("MaxDist", &PlayerFind::MaxDist)
      .Field("MinDist", &PlayerFind::MinDist)
      .Field("timer", &PlayerFind::timer)
      .Field("AnimSpped", &PlayerFind::AnimSpped)
      .NeedsBeside<EnemyAnimations>()
      .NeedsBeside<EnemyAttack>();
}
FT_REGISTER_COMPONENT(PlayerFind);
