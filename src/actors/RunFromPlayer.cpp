/*
 * The runner ignores a distant player, turns to watch one inside DetectDistance and backs away
 * from one closer than MinDist. Update sets the Animator's run flag to match, then applies gravity
 * through the character controller whichever case held. The retreat moves the transform directly,
 * while the fall goes through the controller fetched in Start.
 */
#include "actors/RunFromPlayer.hpp"

#include "actors/EnemyAnimations.hpp"
#include "actors/WayToward.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/Animator.hpp"
#include "platform/navigation/Navigation.hpp"
#include "platform/physics/CharacterController.hpp"

void RunFromPlayer::Awake() {
  ft::Navigation::Walks(gameObject());
}

void RunFromPlayer::Start() {
  controller = Get<ft::CharacterController>();
  // The radius is raised only when it is below MaxDist: 5 against 10 becomes 12, while 10 stays
  // 10.
  if (DetectDistance < MaxDist) DetectDistance = MaxDist + 2;
}

void RunFromPlayer::Update() {
  // Without a player the runner does not even fall.
  if (!Player) return;
  const float dt = GetEngine().DeltaTime();
  const ft::Vec3 target = Player->transform().Position();
  const float distance = glm::distance(transform().Position(), target);
  const float detect = static_cast<float>(DetectDistance);

  if (distance >= detect) SetRun(false);
  if (distance <= detect) {
    transform().LookAt(target);
    // Between MinDist and the detection radius the runner stands still and faces the player;
    // exactly at MinDist it still stands.
    if (distance >= static_cast<float>(MinDist)) {
      SetRun(false);
    } else {
      // Backs away while still facing the player.
      const ft::Vec3 away = WayAlong(GetEngine(), transform().Position(), -transform().Forward());
      // Scaling by dt makes MoveSpeed a rate per second, so the retreat does not depend on the
      // frame rate.
      transform().Translate(away * static_cast<float>(MoveSpeed) * dt);
      SetRun(true);
      if (AnimSpped) (*mainModel->Get<ft::Animation>())[Get<EnemyAnimations>()->run].speed = 2.0f;
    }
  }

  // The fall speed is never reset; the controller's collision keeps the runner on the ground.
  moveDirection.y -= gravity * dt;
  // dt is applied twice on purpose of units: gravity changes a speed, and the speed then gives a
  // distance. From rest, with gravity 20 and dt 0.02, the speed becomes -0.4 and the step -0.008.
  controller->Move(moveDirection * dt);
}

void RunFromPlayer::SetRun(bool value) const {
  mainModel->Get<ft::Animator>()->SetBool("run", value);
}

void RunFromPlayer::Bind(ft::Binder<RunFromPlayer>& b) {
  b.Field("Player", &RunFromPlayer::Player)
      .Field("Target", &RunFromPlayer::Target)
      .Field("mainModel", &RunFromPlayer::mainModel)
      .Required()
      .Has<ft::Animator>()
      .Field("DetectDistance", &RunFromPlayer::DetectDistance)
      .Field("MoveSpeed", &RunFromPlayer::MoveSpeed)
      .Field("MaxDist", &RunFromPlayer::MaxDist)
      .Field("MinDist", &RunFromPlayer::MinDist)
      .Field("timer", &RunFromPlayer::timer)
      .Field("AnimSpped", &RunFromPlayer::AnimSpped)
      .Field("gravity", &RunFromPlayer::gravity)
      .NeedsBeside<ft::CharacterController>()
      .Need([](const RunFromPlayer& self, ft::LoadContext& c) {
        // The doubled run speed is set on the clip player, by the names of the animations.
        if (!self.AnimSpped || !self.mainModel) return;
        // Checked at load because Update uses both without a test once AnimSpped is set; without
        // that flag neither is needed.
        if (!self.mainModel->Get<ft::Animation>() || !self.Get<EnemyAnimations>())
          c.Fail("with AnimSpped, mainModel needs an Animation and its object EnemyAnimations");
      });
}
FT_REGISTER_COMPONENT(RunFromPlayer);
