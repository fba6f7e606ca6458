#include "platform/media/CameraSight.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.hpp"

namespace ft {

namespace {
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

// How far the line from the head must swing up, in radians, to pass over what stands in it on
// the way to `wanted`: zero when nothing does or when it is too tall to look over. `clear` is
// where a camera may stand on that line.
float RiseOver(Engine& engine, Vec3 head, Vec3 wanted, Vec3 clear, CameraSight::Room room) {
  if (glm::distance(clear, wanted) < 1e-3f) return 0.0f;
  // Just inside what stopped the view, its top is found from above: a ball let down from the
  // highest top it may look over, as far as the head's height, stops on it. Stopped at once, the
  // thing reaches higher than that (or hangs over it): a wall to stand in front of. Not stopped,
  // the camera's ball only grazed it there; the line itself may pass over its top.
  const Vec3 along = glm::normalize(wanted - head);
  const Vec3 inside = clear + along * (room.radius + 0.05f);
  const float ceiling = wanted.y + room.maxRise;
  const float floor = std::min(inside.y, head.y);
  const Vec3 onTop = physics::ClearSight(engine, {inside.x, ceiling, inside.z},
                                         {inside.x, floor, inside.z}, 0.05f, physics::kSightMask);
  if (onTop.y > ceiling - 0.05f || onTop.y < floor + 0.01f) return 0.0f;
  const float top = onTop.y - 0.05f;
  // The line from the head passes its near top edge with room for the camera's ball.
  const float nearFace = std::max(Across(clear - head) + room.radius * Across(along), 0.05f);
  const float up = top - head.y;
  const float gap = std::min((room.radius + kOverTop) / std::hypot(up, nearFace), 1.0f);
  const float needed = std::atan2(up, nearFace) + std::asin(gap);
  const float wantedAngle = std::atan2(wanted.y - head.y, Across(wanted - head));
  return std::clamp(needed, wantedAngle, std::max(kSteepest, wantedAngle)) - wantedAngle;
}

}  // namespace

Vec3 CameraSight::Place(Engine& engine, Vec3 head, Vec3 wanted, Room room, float seconds) {
  const Vec3 clear = physics::ClearSight(engine, head, wanted, room.radius, physics::kSightMask);
  const float needed = RiseOver(engine, head, wanted, clear, room);
  rise_ = needed >= rise_ ? needed : std::max(needed, rise_ - kSettle * seconds);
  // Not swung up, it stands on the line already swept.
  if (rise_ <= 0.0f) return clear;
  const Vec3 place = SwungUp(head, wanted, rise_);
  return physics::ClearSight(engine, head, place, room.radius, physics::kSightMask);
}

}  // namespace ft
