#include "level/RoadReset.hpp"

#include "level/RoadStrips.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/CarController.hpp"

namespace {
// A pedal held this far counts as pushing.
constexpr float kPedalHeld = 0.1f;
// Put back this far from a road's end, so a car is not left facing the hedge.
constexpr float kEndMargin = 12.0f;
// A walker is put down just above the road.
constexpr float kWalkerLift = 0.05f;
}  // namespace

void RoadReset::Start() {
  rules_.townMin = townMin;
  rules_.townMax = townMax;
}

ResetSample RoadReset::Sample() const {
  const ft::Transform& t = transform();
  ResetSample s{t.Position(), t.Up(), false};
  const ft::CarController* car = Get<ft::CarController>();
  const ft::Rigidbody* body = Get<ft::Rigidbody>();
  // A car held by the level (at a stop, behind a fade) is not pinned, whatever the pedals say.
  if (car && car->IsActiveAndEnabled() && body && body->Constraints() == ft::Rigidbody::kNone) {
    const ft::Input& input = GetEngine().GetInput();
    s.pushing = input.GetAxis(ft::input::kThrottle) > kPedalHeld ||
                input.GetAxis(ft::input::kBrake) > kPedalHeld;
  }
  return s;
}

void RoadReset::FixedUpdate() {
  if (resetting_) return;
  if (rules_.Step(Sample(), GetEngine().DeltaTime()) == ResetCause::kNone) return;
  StartSequence(PutBack());
}

ft::Sequence RoadReset::PutBack() {
  resetting_ = true;
  if (FadeImage) FadeImage->SetActive(true);
  co_await ft::Seconds(fadeSeconds);
  Place();
  co_await ft::Seconds(fadeSeconds);
  if (FadeImage) FadeImage->SetActive(false);
  resetting_ = false;
}

void RoadReset::OnDisable() {
  // Sequences stop with the object: a fade begun here must not stay on.
  if (resetting_ && FadeImage) FadeImage->SetActive(false);
  resetting_ = false;
  rules_.Clear();
}

void RoadReset::Place() {
  std::vector<const ft::GameObject*> groups;
  for (const ft::ObjectRef& way : Ways) groups.push_back(way.Get());
  const RoadStrips strips = RoadStrips::FromGroups(groups);
  ft::Transform& t = transform();
  ft::Vec3 heading = t.Forward();
  heading.y = 0.0f;
  const RoadStrips::Placement at = strips.Nearest(t.Position(), heading, kEndMargin);
  const ft::CarController* car = Get<ft::CarController>();
  const float lift = car ? car->halfExtents.y + car->wheelRadius : kWalkerLift;
  t.SetPositionAndRotation(at.position + ft::kWorldUp * lift, ft::LookRotation(at.facing));
  if (ft::Rigidbody* body = Get<ft::Rigidbody>()) {
    body->MovePosition(t.Position(), t.Rotation());
    body->SetVelocity(ft::Vec3(0.0f));
    body->SetAngularVelocity(ft::Vec3(0.0f));
  }
  rules_.Clear();
  ++resets_;
}

void RoadReset::Bind(ft::Binder<RoadReset>& b) {
  b.Field("Ways", &RoadReset::Ways)
      .Field("FadeImage", &RoadReset::FadeImage)
      .Field("townMin", &RoadReset::townMin)
      .Field("townMax", &RoadReset::townMax)
      .Field("fadeSeconds", &RoadReset::fadeSeconds);
}
FT_REGISTER_COMPONENT(RoadReset);
