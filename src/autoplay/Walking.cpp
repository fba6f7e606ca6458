#include "autoplay/Walking.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.hpp"
#include "platform/navigation/Navigation.hpp"

namespace ft::autoplay {

namespace {
// The look axis turns the walker by about 20 degrees a unit each frame: a quarter of the angle
// a frame turns smoothly without overshooting.
constexpr float kLookPerDegree = 0.25f / 20.0f;
constexpr float kMaxLook = 0.5f;
// The way is planned again this often, or when the place moved this far.
constexpr double kPlanSeconds = 1.0;
constexpr float kPlanMovedMetres = 1.5f;
// A corner closer than this is passed.
constexpr float kCornerMetres = 0.6f;
// Within this of the place the walker heads straight for it (it may stand in a solid, as a
// person does).
constexpr float kStraightMetres = 2.5f;
// A walker that made less way than this in this long is caught; it steps aside for a while.
constexpr float kWayMetres = 0.5f;
constexpr double kCaughtSeconds = 1.5;
constexpr double kAsideSeconds = 0.6;
// Further than this from the place, facing the way ahead, the walker runs.
constexpr float kRunMetres = 20.0f;
constexpr float kRunFacing = 0.95f;  // the stick's forward share

}  // namespace

Controls Steer(const Body& me, Vec3 direction, float push) {
  Controls c;
  direction.y = 0.0f;
  const float length = glm::length(direction);
  if (length < 1e-4f) return c;
  direction /= length;
  c.horizontal = glm::dot(direction, me.right) * push;
  c.vertical = glm::dot(direction, me.forward) * push;
  const float degrees =
      glm::degrees(std::atan2(glm::dot(direction, me.right), glm::dot(direction, me.forward)));
  c.look = std::clamp(degrees * kLookPerDegree, -kMaxLook, kMaxLook);
  return c;
}

void Walking::Plan(Engine& engine, Vec3 from, Vec3 place) {
  corners_.clear();
  plannedFor_ = place;
  plannedAt_ = engine.Time();
  Navigation* navigation = engine.FindSystem<Navigation>();
  const NavMesh* mesh = navigation ? navigation->Mesh() : nullptr;
  if (mesh) corners_ = mesh->FindPath(from, place).corners;
  corners_.push_back(place);
}

Vec3 Walking::NextCorner(Vec3 from) {
  while (corners_.size() > 1 && Distance(corners_.front(), from) < kCornerMetres)
    corners_.erase(corners_.begin());
  return corners_.front();
}

Controls Walking::Toward(Engine& engine, const Body& me, Vec3 place, float nearMetres) {
  const double now = engine.Time();
  if (Distance(me.at, place) <= nearMetres) {
    madeWayAt_ = now;
    return {};
  }
  if (Distance(me.at, lastPlace_) > kWayMetres) {
    lastPlace_ = me.at;
    madeWayAt_ = now;
  } else if (now - madeWayAt_ > kCaughtSeconds) {
    asideUntil_ = now + kAsideSeconds;
    hop_ = true;
    madeWayAt_ = now;
    plannedAt_ = -1e9;
  }
  if (now - plannedAt_ > kPlanSeconds || Distance(place, plannedFor_) > kPlanMovedMetres)
    Plan(engine, me.at, place);
  const Vec3 corner = Distance(me.at, place) < kStraightMetres ? place : NextCorner(me.at);
  Controls c = Steer(me, corner - me.at);
  c.sprint = Distance(me.at, place) > kRunMetres && c.vertical > kRunFacing;
  if (now < asideUntil_) {
    // Off the corner that holds it: a hop and a step to the right of the way.
    c = Steer(me, corner - me.at + me.right * 2.0f * Distance(me.at, corner));
    c.jump = std::exchange(hop_, false);
  }
  return c;
}

}  // namespace ft::autoplay
