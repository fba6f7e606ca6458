#include "platform/Math.hpp"

#include <algorithm>
#include <cmath>

namespace ft {

Quat EulerDegrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat yaw = glm::angleAxis(r.y, kWorldUp);
  const Quat pitch = glm::angleAxis(r.x, kRight);
  const Quat roll = glm::angleAxis(r.z, kForward);
  return glm::normalize(yaw * pitch * roll);
}

Vec3 ToEulerDegrees(Quat q) {
  // Inverse of yaw * pitch * roll (YXZ order).
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return glm::degrees(Vec3{pitch, yaw, roll});
}

Quat TiltedLookRotation(Vec3 direction, Vec3 up) {
  const float lengthSquared = glm::dot(direction, direction);
  if (lengthSquared < 1e-12f) return Quat{1, 0, 0, 0};
  const Vec3 f = direction / std::sqrt(lengthSquared);
  Vec3 u = up;
  // Looking along up itself leaves the roll free: take a world axis square enough to forward
  // (a parallel one would give a broken, non-unit rotation).
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
    u = std::abs(f.z) < 0.9f ? kForward : kRight;
  return glm::normalize(glm::quatLookAtLH(f, u));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

}  // namespace ft
