/*
 * Turns scene boxes into level centre lines, then finds the point on them closest to a lost
 * object. FromGroups measures the boxes once, and Nearest works on those copies alone, so a box
 * moved later needs a new set of strips.
 */
#include "level/RoadStrips.hpp"

#include <algorithm>
#include <limits>

#include "platform/GameObject.hpp"

RoadStrips RoadStrips::FromGroups(const std::vector<const ft::GameObject*>& groups) {
  RoadStrips strips;
  for (const ft::GameObject* group : groups) {
    if (!group) continue;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
      const ft::Transform& t = group->Child(i)->transform();
      const ft::Vec3 scale = t.LossyScale();
      // A strip runs along its longer level axis.
      const bool alongX = scale.x > scale.z;
      ft::Vec3 along = t.Rotation() * (alongX ? ft::kRight : ft::kForward);
      const float length = alongX ? scale.x : scale.z;
      along.y = 0.0f;
      // A strip whose long axis stands upright has no level direction, and normalizing its
      // near-zero vector would give garbage.
      if (glm::dot(along, along) < 1e-6f) continue;
      const float width = alongX ? scale.z : scale.x;
      strips.Add({t.Position() + ft::kWorldUp * (scale.y * 0.5f), glm::normalize(along),
                  length * 0.5f, width * 0.5f});
    }
  }
  return strips;
}

RoadStrips::Placement RoadStrips::Nearest(ft::Vec3 from, ft::Vec3 heading, float endMargin) const {
  // With no strips the caller gets its own position back, facing world forward.
  Placement best{from, ft::kForward};
  float bestDistance = std::numeric_limits<float>::max();
  for (const Strip& s : strips_) {
    // With a margin of 12, a half length of 50 leaves 38 either way; a half length of 10 leaves 0,
    // so a short strip offers only its centre.
    const float reach = std::max(s.halfLength - endMargin, 0.0f);
    const float t = std::clamp(glm::dot(from - s.centre, s.along), -reach, reach);
    const ft::Vec3 point = s.centre + s.along * t;
    // Height is left out, so a body far below the ground still finds the road above it.
    const ft::Vec2 apart{from.x - point.x, from.z - point.z};
    const float distance = glm::dot(apart, apart);
    if (distance >= bestDistance) continue;
    bestDistance = distance;
    best.position = point;
    best.facing = glm::dot(heading, s.along) >= 0.0f ? s.along : -s.along;
  }
  return best;
}
