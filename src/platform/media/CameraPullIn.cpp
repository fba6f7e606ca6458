#include "platform/media/CameraPullIn.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/Physics.hpp"

namespace ft {

namespace {
// Pulled in closer than this to the head, it keeps looking ahead over it: turned to the
// player's middle from there it would see only the inside of a head.
constexpr float kNearMetres = 2.0f;
// Never steeper than this over the head: looking straight down it would lose which way is up.
constexpr float kSteepest = 1.5f;  // radians, about 86 degrees
// How fast it swings back down once the way is clear, in radians a second.
constexpr float kSettle = 1.5f;
// Kept between the line of sight and the top of what it looks over.
constexpr float kOverTop = 0.05f;

float Across(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

// The line from `head` to `wanted`, swung up by `rise` radians round the head.
Vec3 SwungUp(Vec3 head, Vec3 wanted, float rise) {
  const Vec3 boom = wanted - head;
  const float across = Across(boom);
  if (across < 1e-4f) return wanted;
  const float length = glm::length(boom);
  const float angle = std::atan2(boom.y, across) + rise;
  const Vec3 back{boom.x / across, 0.0f, boom.z / across};
  return head + back * (length * std::cos(angle)) + kWorldUp * (length * std::sin(angle));
}

}  // namespace

void CameraPullIn::Awake() {
  authored_ = transform().LocalPosition();
  authoredRotation_ = transform().LocalRotation();
}

float CameraPullIn::RiseOver(Vec3 head, Vec3 wanted) {
  Engine& engine = GetEngine();
  const Vec3 clear = physics::ClearSight(engine, head, wanted, radius, physics::kSightMask);
  if (glm::distance(clear, wanted) < 1e-3f) return 0.0f;
  // Just inside what stopped the view, its top is found from above: a ball let down from the
  // highest top it may look over stops on it. Stopped at once, the thing reaches higher than
  // that (or hangs over it): a wall to stand in front of.
  const Vec3 along = glm::normalize(wanted - head);
  const Vec3 inside = clear + along * (radius + 0.05f);
  const float ceiling = wanted.y + maxRise;
  const Vec3 from{inside.x, ceiling, inside.z};
  const Vec3 onTop = physics::ClearSight(engine, from, inside, 0.05f, physics::kSightMask);
  if (onTop.y > ceiling - 0.05f || onTop.y < inside.y + 0.01f) return 0.0f;
  const float top = onTop.y - 0.05f;
  // The line from the head passes its near top edge with room for the camera's ball.
  const float nearFace = std::max(Across(clear - head) + radius * Across(along), 0.05f);
  const float up = top - head.y;
  const float room = std::min((radius + kOverTop) / std::hypot(up, nearFace), 1.0f);
  const float needed = std::atan2(up, nearFace) + std::asin(room);
  const float authored = std::atan2(wanted.y - head.y, Across(wanted - head));
  return std::clamp(needed, authored, std::max(kSteepest, authored)) - authored;
}

void CameraPullIn::LateUpdate() {
  const GameObject* parent = gameObject().Parent();
  if (!parent) return;
  const Transform& rider = parent->transform();
  const Vec3 head = rider.Position() + kWorldUp * headHeight;
  const Vec3 wanted = rider.TransformPoint(authored_);
  const float needed = RiseOver(head, wanted);
  rise_ = needed >= rise_ ? needed : std::max(needed, rise_ - kSettle * GetEngine().DeltaTime());
  const Vec3 place = SwungUp(head, wanted, rise_);
  const Vec3 clear = physics::ClearSight(GetEngine(), head, place, radius, physics::kSightMask);
  Transform& camera = transform();
  camera.SetPosition(clear);
  const Quat view = rider.Rotation() * authoredRotation_;
  if (glm::distance(clear, wanted) < 1e-3f || glm::distance(clear, head) < kNearMetres) {
    camera.SetRotation(view);
    return;
  }
  // The authored view's centre, as far ahead of its place as the head is.
  camera.LookAt(wanted + view * kForward * glm::distance(head, wanted));
}

void CameraPullIn::Bind(Binder<CameraPullIn>& b) {
  b.Field("headHeight", &CameraPullIn::headHeight)
      .Field("radius", &CameraPullIn::radius)
      .Field("maxRise", &CameraPullIn::maxRise);
}
FT_REGISTER_COMPONENT(CameraPullIn);

}  // namespace ft
