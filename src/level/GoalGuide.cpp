#include "level/GoalGuide.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/media/Camera.hpp"
#include "platform/navigation/Navigation.hpp"

namespace {
constexpr float kBobMetres = 0.12f;
constexpr float kBobPerSecond = 3.0f;  // radians
}  // namespace

GoalGuide::Way GoalGuide::Find() const {
  // Only the playing level's objects are active: its steps are the ones found.
  const LevelSteps* steps = GetEngine().GetWorld().FindFirst<LevelSteps>();
  const ft::GameObject* followed = Map->Target();
  Way way;
  // Behind the info box, a pause or the success box the level is not being played.
  if (!PlayCanvas->gameObject().ActiveInHierarchy()) return way;
  way.step = steps ? steps->Current() : nullptr;
  if (way.step && followed)
    way.goal = LevelSteps::NearestGoal(*way.step, followed->transform().Position());
  return way;
}

ft::GameObject* GoalGuide::Goal() const {
  return Find().goal;
}

void GoalGuide::LateUpdate() {
  const Way way = Find();
  if (way.goal)
    Show(*Map->Target(), way);
  else
    Hide();
}

void GoalGuide::Show(const ft::GameObject& followed, const Way& way) {
  const ft::Vec3 at = way.goal->transform().Position();
  StepLine->text = way.step->Text;
  StepLine->gameObject().SetActive(true);
  Map->goal = way.goal;
  // A slow bob catches the eye without pulling it from the road.
  const float bob = kBobMetres * std::sin(float(GetEngine().Time()) * kBobPerSecond);
  const bool inCar = &followed == Car.Get();
  const float height = inCar ? ArrowHeightInCar : ArrowHeight;
  const ft::Vec3 over = followed.transform().Position() + ft::Vec3(0, height + bob, 0);
  // The walkers' mesh knows nothing of roads: over the car the arrow points straight.
  if (inCar) way_.Forget();
  const ft::Vec3 toward = inCar ? at
                                : way_.Toward(ft::Navigation::MeshOf(GetEngine()), *way.goal,
                                              followed.transform().Position());
  Arrow->SetActive(true);
  Arrow->transform().SetLocalScale(ft::Vec3(inCar ? 1.0f : ArrowSizeOnFoot));
  Arrow->transform().SetPositionAndRotation(
      over, ArrowRotation(over, Heading(way, ft::Flat(toward - over))));
  Beacon->SetActive(glm::length(ft::Flat(at - followed.transform().Position())) > BeaconNearMetres);
  Beacon->transform().SetPosition(at);
}

ft::Vec3 GoalGuide::Heading(const Way& way, ft::Vec3 toward) {
  const bool sameGoal = headingGoal_.Get() == way.goal;
  // Standing on the point headed for, the arrow keeps its way.
  if (glm::dot(toward, toward) < 1e-6f)
    return sameGoal ? ft::Vec3(std::sin(headingYaw_), 0.0f, std::cos(headingYaw_)) : toward;
  const float yaw = std::atan2(toward.x, toward.z);
  if (sameGoal) {
    const float turn = std::remainder(yaw - headingYaw_, 2.0f * glm::pi<float>());
    headingYaw_ += turn * (1.0f - std::exp(-TurnPerSecond * GetEngine().DeltaTime()));
  } else {
    headingYaw_ = yaw;
    headingGoal_ = way.goal;
  }
  return {std::sin(headingYaw_), 0.0f, std::cos(headingYaw_)};
}

ft::Quat GoalGuide::ArrowRotation(ft::Vec3 at, ft::Vec3 flat) const {
  if (glm::dot(flat, flat) < 1e-6f) return ft::Quat{1, 0, 0, 0};
  const ft::Camera* camera = ft::Camera::Active(GetWorld());
  const ft::Vec3 eye = camera ? camera->transform().Position() : at - flat;
  const ft::Vec3 toEye = eye - at;
  // Pointing away from the camera the nose rises (up the screen, as a sign ahead does), toward
  // it the nose dips, so the flat side is never seen edge on; pointing across it stays level.
  const ft::Vec3 away = ft::Flat(-toEye);
  const float along =
      glm::dot(away, away) > 1e-6f ? glm::dot(glm::normalize(flat), glm::normalize(away)) : 0.0f;
  const float rise = glm::radians(TiltDegrees) * along;
  const ft::Vec3 forward = glm::normalize(flat) * std::cos(rise) + ft::Vec3(0, std::sin(rise), 0);
  // Turned about its own length so its flat side faces the camera.
  const ft::Vec3 across = toEye - glm::dot(toEye, forward) * forward;
  const ft::Vec3 up = glm::dot(across, across) > 1e-6f ? glm::normalize(across) : ft::kWorldUp;
  return ft::LookRotation(forward, up);
}

void GoalGuide::Hide() {
  way_.Forget();
  headingGoal_ = ft::ObjectRef();
  StepLine->gameObject().SetActive(false);
  Map->goal = ft::ObjectRef();
  Arrow->SetActive(false);
  Beacon->SetActive(false);
}

void GoalGuide::Bind(ft::Binder<GoalGuide>& b) {
  b.Field("Map", &GoalGuide::Map)
      .Required()
      .Field("PlayCanvas", &GoalGuide::PlayCanvas)
      .Required()
      .Field("StepLine", &GoalGuide::StepLine)
      .Required()
      .Field("Arrow", &GoalGuide::Arrow)
      .Required()
      .Field("Beacon", &GoalGuide::Beacon)
      .Required()
      .Field("Car", &GoalGuide::Car)
      .Field("ArrowHeight", &GoalGuide::ArrowHeight)
      .Field("ArrowHeightInCar", &GoalGuide::ArrowHeightInCar)
      .Field("ArrowSizeOnFoot", &GoalGuide::ArrowSizeOnFoot)
      .Field("TiltDegrees", &GoalGuide::TiltDegrees)
      .Field("BeaconNearMetres", &GoalGuide::BeaconNearMetres)
      .Field("TurnPerSecond", &GoalGuide::TurnPerSecond);
}
FT_REGISTER_COMPONENT(GoalGuide);
