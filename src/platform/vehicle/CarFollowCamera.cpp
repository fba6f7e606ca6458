#include "platform/vehicle/CarFollowCamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace ft {

namespace {
constexpr float kLookHeight = 1.0f;  // looks at the car's roof, not its wheels
constexpr float kWallRoom = 0.4f;    // kept between the camera and a wall
}  // namespace

void CarFollowCamera::LateUpdate() {
  const GameObject* followed = target.Get();
  if (!followed) return;
  const Transform& car = followed->transform();
  // The car's heading on the level ground; a car on its nose or its roof keeps the last one.
  Vec3 heading = car.Forward();
  heading.y = 0.0f;
  const float length = std::sqrt(glm::dot(heading, heading));
  if (!placed_) {
    focus_ = car.Position();
    behind_ = length > 1e-3f ? heading / length : kForward;
    placed_ = true;
  } else {
    const float blend = 1.0f - std::exp(-std::max(smoothing, 0.0f) * GetEngine().DeltaTime());
    focus_ = glm::mix(focus_, car.Position(), blend);
    if (length > 0.3f) {
      const Vec3 eased = glm::mix(behind_, heading / length, blend);
      // Turned right round in one step (a teleport), the mix passes zero: take the new heading.
      const float eLength = std::sqrt(glm::dot(eased, eased));
      behind_ = eLength > 1e-3f ? eased / eLength : heading / length;
    }
  }
  const Vec3 look = car.Position() + kWorldUp * kLookHeight;
  const Vec3 wanted = focus_ - behind_ * distance + kWorldUp * height;
  Engine& engine = GetEngine();
  Transform& rig = transform();
  rig.SetPosition(sight_.Place(engine, look, wanted, {kWallRoom, maxRise}, engine.DeltaTime()));
  rig.LookAt(look);
}

void CarFollowCamera::Bind(Binder<CarFollowCamera>& b) {
  b.Field("target", &CarFollowCamera::target)
      .Field("distance", &CarFollowCamera::distance)
      .Field("height", &CarFollowCamera::height)
      .Field("smoothing", &CarFollowCamera::smoothing)
      .Field("maxRise", &CarFollowCamera::maxRise);
}
FT_REGISTER_COMPONENT(CarFollowCamera);

}  // namespace ft
