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

namespace {
// cos and sin of half an angle given its cos and sin, without trigonometry.
void HalfAngle(float c, float s, float& halfCos, float& halfSin) {
  halfCos = std::sqrt(std::max(0.0f, 0.5f * (1.0f + c)));
  halfSin = std::copysign(std::sqrt(std::max(0.0f, 0.5f * (1.0f - c))), s);
}
}  // namespace

Quat LookRotation(Vec3 direction, Vec3 up) {
  if (glm::dot(direction, direction) < 1e-12f) return Quat{1, 0, 0, 0};
  const Vec3 f = glm::normalize(direction);
  const float flat = std::sqrt(f.x * f.x + f.z * f.z);
  if (up == kWorldUp && flat > 1e-3f) {
    // The common case (chasers, cameras): yaw about y, then pitch about x, straight from the
    // direction; the same rotation as the general basis below at a fraction of the cost.
    float yawCos = 0.0f, yawSin = 0.0f, pitchCos = 0.0f, pitchSin = 0.0f;
    HalfAngle(f.z / flat, f.x / flat, yawCos, yawSin);
    HalfAngle(flat, -f.y, pitchCos, pitchSin);
    return Quat{yawCos * pitchCos, yawCos * pitchSin, yawSin * pitchCos, -yawSin * pitchSin};
  }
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
