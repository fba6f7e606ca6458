#pragma once
// The engine's vector math: GLM, y up, objects face +z.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace ft {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last).
Quat EulerDegrees(Vec3 degrees);
// Euler angles in degrees of a rotation, the inverse of EulerDegrees.
Vec3 ToEulerDegrees(Quat rotation);
// Moves current towards target by at most maxDistance, landing exactly on target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
// LookRotation for any other up, and for directions along or close to the world's up.
Quat TiltedLookRotation(Vec3 direction, Vec3 up);

// The vector laid level: its height dropped, for distances and headings across the ground.
inline Vec3 Flat(Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// Rotation whose forward (+z) axis points along direction, with up as close to `up` as possible.
// Inline: every chaser and camera asks it every frame.
inline Quat LookRotation(Vec3 direction, Vec3 up = kWorldUp) {
  const float lengthSquared = glm::dot(direction, direction);
  if (lengthSquared < 1e-12f) return Quat{1, 0, 0, 0};
  const float flatSquared = direction.x * direction.x + direction.z * direction.z;
  if (up == kWorldUp && flatSquared > 1e-6f * lengthSquared) {
    // The common case (chasers, cameras): yaw about y, then pitch about x, straight from the
    // direction. A turn by an angle of cosine c and sine s has the half-angle rotation
    // (1 + c, s), or (s, 1 - c) turned to the same sign, scaled to unit length; so both turns
    // are built unscaled and the product is scaled once: two roots side by side, then one root
    // and one division, where a chain of seven used to hold every chaser's frame.
    const float flat = std::sqrt(flatSquared);
    const float length = std::sqrt(lengthSquared);
    // Facing away from +z, 1 + c vanishes (to nothing straight backwards): the other form.
    const bool ahead = direction.z >= 0.0f;
    const float yawCos = ahead ? flat + direction.z : std::abs(direction.x);
    const float yawSin = ahead ? direction.x : std::copysign(flat - direction.z, direction.x);
    const float pitchCos = length + flat;
    const float pitchSin = -direction.y;
    const float scale = 1.0f / std::sqrt((yawCos * yawCos + yawSin * yawSin) *
                                         (pitchCos * pitchCos + pitchSin * pitchSin));
    return Quat{yawCos * pitchCos * scale, yawCos * pitchSin * scale, yawSin * pitchCos * scale,
                -yawSin * pitchSin * scale};
  }
  return TiltedLookRotation(direction, up);
}

}  // namespace ft
