#include "actors/PlayerFollow.hpp"

#include "actors/WayToward.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animator.hpp"
#include "platform/navigation/Navigation.hpp"

namespace {
// A companion left behind widens its radius by this much every frame until the player is in it.
constexpr float kRadiusGrowth = 50.0f;
}  // namespace

void PlayerFollow::Awake() {
  ft::Navigation::Walks(gameObject());
}

void PlayerFollow::SetRun(bool value) const {
  mainModel->Get<ft::Animator>()->SetBool("run", value);
}

void PlayerFollow::Update() {
  if (!Player) return;
  const ft::Vec3 target = Player->transform().Position();
  const float distance = glm::distance(transform().Position(), target);
  if (distance >= DetectDistance) DetectDistance += kRadiusGrowth;
  if (distance > DetectDistance) return;
  transform().LookAt(target);
  // Close enough, it stands and faces the player; else it walks on.
  const bool walks = distance >= static_cast<float>(MinDist);
  if (walks) {
    transform().Translate(offsetpos);
    transform().Translate(StepToward(transform(), target) * static_cast<float>(MoveSpeed) *
                          GetEngine().DeltaTime());
  }
  SetRun(walks);
}

void PlayerFollow::Bind(ft::Binder<PlayerFollow>& b) {
  b.Field("Player", &PlayerFollow::Player)
      .Field("mainModel", &PlayerFollow::mainModel)
      .Required()
      .Has<ft::Animator>()
      .Field("MoveSpeed", &PlayerFollow::MoveSpeed)
      .Field("MinDist", &PlayerFollow::MinDist)
      .Field("DetectDistance", &PlayerFollow::DetectDistance)
      .Field("offsetpos", &PlayerFollow::offsetpos);
}
FT_REGISTER_COMPONENT(PlayerFollow);
