#pragma once
// The engine's vector math: GLM, y up, objects face +z.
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
// Rotation whose forward (+z) axis points along direction, with up as close to `up` as possible.
Quat LookRotation(Vec3 direction, Vec3 up = kWorldUp);
// Moves current towards target by at most maxDistance, landing exactly on target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

}  // namespace ft
