/*
 * Asks the navigation mesh for a clear way and falls back to the straight answer when there is no
 * mesh or no usable path. WayToward picks the point to head for and StepToward turns that point
 * into a unit direction. WayAlong has no goal and probes turned directions a short distance ahead
 * instead.
 */
#include "actors/WayToward.hpp"

#include <cmath>
#include <optional>

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/navigation/Navigation.hpp"

namespace {

// How far ahead a walker looks for a way along its direction.
constexpr float kLookAhead = 1.5f;
// The turns tried, smallest first, each to both sides.
constexpr float kTurnStepDegrees = 20.0f;
// Eight steps of 20 degrees reach 160 to either side, so straight back is not tried.
constexpr int kTurns = 8;
// How far off the mesh the walker's feet may be and still stand on it.
constexpr ft::Vec3 kFeetReach{1.0f, 2.0f, 1.0f};

// Turns about the vertical axis and keeps y: (0, 0, 1) turned by 90 degrees becomes (1, 0, 0).
ft::Vec3 Turned(ft::Vec3 v, float degrees) {
  const float a = glm::radians(degrees);
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

ft::Vec3 WayToward(ft::Engine& engine, ft::Vec3 from, ft::Vec3 goal) {
  const ft::NavMesh* mesh = ft::Navigation::MeshOf(engine);
  if (!mesh || mesh->Clear(from, goal)) return goal;
  const ft::NavMesh::Path path = mesh->FindPath(from, goal);
  const std::optional<ft::Vec3> feet = mesh->Nearest(from, kFeetReach);
  if (path.corners.size() < 2 || !feet) return goal;
  // Skips the first corner and lifts the second by the walker's height above the mesh: from.y 1.0
  // over feet at 0.2 adds 0.8.
  return path.corners[1] + ft::Vec3(0.0f, from.y - feet->y, 0.0f);
}

ft::Vec3 StepToward(const ft::Transform& walker, ft::Vec3 goal) {
  const ft::Vec3 from = walker.Position();
  const ft::Vec3 way = WayToward(walker.Owner().GetEngine(), from, goal);
  const ft::Vec3 toWay = way - from;
  if (way == goal || glm::length(toWay) < 1e-6f) return walker.Forward();
  return glm::normalize(toWay);
}

ft::Vec3 WayAlong(ft::Engine& engine, ft::Vec3 from, ft::Vec3 direction) {
  const ft::NavMesh* mesh = ft::Navigation::MeshOf(engine);
  const ft::Vec3 flat{direction.x, 0.0f, direction.z};
  if (!mesh || glm::length(flat) < 1e-6f) return direction;
  const ft::Vec3 ahead = glm::normalize(flat) * kLookAhead;
  if (mesh->Clear(from, from + ahead)) return direction;
  for (int turn = 1; turn <= kTurns; ++turn) {
    for (const float side : {1.0f, -1.0f}) {
      const float degrees = side * kTurnStepDegrees * static_cast<float>(turn);
      if (mesh->Clear(from, from + Turned(ahead, degrees))) return Turned(direction, degrees);
    }
  }
  return {0.0f, direction.y, 0.0f};
}
