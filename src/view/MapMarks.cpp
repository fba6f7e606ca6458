#include "view/MapMarks.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"

namespace ft::view {

namespace {
constexpr float kMapHeight = 150.0f;  // metres above the followed target
}  // namespace

SceneCamera MapCamera(Vec3 at, Vec3 heading, float viewRadius, float aspect) {
  SceneCamera top;
  top.eye = at + Vec3(0, kMapHeight, 0);
  // Mirrored in x as the main camera is, so the heading's right is drawn to the right.
  top.view = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * glm::lookAt(top.eye, at, heading);
  const float r = viewRadius;
  top.projection = glm::ortho(-r * aspect, r * aspect, -r, r, 1.0f, kMapHeight * 2);
  top.fogStart = 1e6f;
  top.fogEnd = 2e6f;
  return top;
}

Vec3 GroundHeading(const GameObject& target) {
  Vec3 f = target.transform().Forward();
  f.y = 0.0f;
  return glm::dot(f, f) > 1e-6f ? glm::normalize(f) : Vec3(0, 0, 1);
}

Vec2 GoalMarkOffset(Vec3 toGoal, Vec3 heading, float pixelsPerMetre, Vec2 room) {
  const Vec3 right{heading.z, 0.0f, -heading.x};
  Vec2 at = Vec2(glm::dot(toGoal, right), glm::dot(toGoal, heading)) * pixelsPerMetre;
  const float beyond = std::max(std::abs(at.x) / room.x, std::abs(at.y) / room.y);
  if (beyond > 1.0f) at /= beyond;
  return at;
}

}  // namespace ft::view
