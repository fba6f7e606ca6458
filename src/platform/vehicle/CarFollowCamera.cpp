#include "platform/vehicle/CarFollowCamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace ft {

namespace {
constexpr float kLookHeight = 1.0f;  // looks at the car's roof, not its wheels
}

void CarFollowCamera::LateUpdate() {
  const GameObject* followed = target.Get();
  if (!followed) return;
  const Transform& car = followed->transform();
  // Trail along the car's heading on the ground plane, so a tilted car does not tip the view.
  Vec3 heading = car.Forward();
  heading.y = 0.0f;
  const float length = std::sqrt(glm::dot(heading, heading));
  heading = length > 1e-4f ? heading / length : kForward;
  const Vec3 wanted = car.Position() - heading * distance + kWorldUp * height;
  Transform& rig = transform();
  if (!placed_) {
    rig.SetPosition(wanted);
    placed_ = true;
  } else {
    const float dt = Engine::Get().DeltaTime();
    const float blend = 1.0f - std::exp(-std::max(smoothing, 0.0f) * dt);
    rig.SetPosition(glm::mix(rig.Position(), wanted, blend));
  }
  rig.LookAt(car.Position() + kWorldUp * kLookHeight);
}

void CarFollowCamera::Bind(Binder<CarFollowCamera>& b) {
  b.Field("target", &CarFollowCamera::target)
      .Field("distance", &CarFollowCamera::distance)
      .Field("height", &CarFollowCamera::height)
      .Field("smoothing", &CarFollowCamera::smoothing);
}
FT_REGISTER_COMPONENT(CarFollowCamera);

}  // namespace ft
