#include "autoplay/Walking.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.hpp"
#include "platform/navigation/Navigation.hpp"
#include "platform/physics/Physics.hpp"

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
// A caught walker feels its way along what holds it, keeping it on one side: it heads the first
// way, turning from the corner toward that side, where a ball about its body goes a stride
// clear. It walks on so until the way to the corner is clear; after a long follow it tries the
// other side.
constexpr float kFeelMetres = 1.5f;
constexpr float kFeelHeight = 0.9f;  // above the feet: the body's middle
constexpr float kFeelRadius = 0.35f;
constexpr float kTurnDegrees = 20.0f;
constexpr int kTurns = 9;  // from the corner's way to straight across it
constexpr double kFollowSeconds = 30.0;
// Further than this from the place, facing the way ahead, the walker runs.
constexpr float kRunMetres = 20.0f;
constexpr float kRunFacing = 0.95f;  // the stick's forward share
// Where there is no mesh, what was seen of the ground is looked at afresh this often, as things
// change.
constexpr double kLookAgainSeconds = 10.0;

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
  if (Distance(place, plannedFor_) > kPlanMovedMetres) following_ = false;
  plannedFor_ = place;
  plannedAt_ = engine.Time();
  Navigation* navigation = engine.FindSystem<Navigation>();
  if (const NavMesh* mesh = navigation ? navigation->Mesh() : nullptr) {
    corners_ = mesh->FindPath(from, place).corners;
  } else {
    if (!ground_) ground_.emplace(GroundMap::LookAt(engine));
    if (engine.Time() - lookedAt_ > kLookAgainSeconds) {
      ground_->Forget();
      lookedAt_ = engine.Time();
    }
    corners_ = ground_->Way(from, place);
  }
  corners_.push_back(place);
}

Vec3 Walking::NextCorner(Vec3 from) {
  while (corners_.size() > 1 && Distance(corners_.front(), from) < kCornerMetres)
    corners_.erase(corners_.begin());
  return corners_.front();
}

bool Walking::Clear(Engine& engine, const Body& me, Vec3 way) const {
  way.y = 0.0f;
  const float length = glm::length(way);
  if (length < 1e-4f) return true;
  const Vec3 from = me.at + Vec3(0.0f, kFeelHeight, 0.0f);
  const Vec3 to = from + way * (std::min(length, kFeelMetres) / length);
  return glm::length(physics::ClearSight(engine, from, to, kFeelRadius) - to) < 0.05f;
}

Vec3 Walking::AlongWall(Engine& engine, const Body& me, Vec3 way) const {
  way.y = 0.0f;
  if (glm::length(way) < 1e-4f) return way;
  way = glm::normalize(way);
  const Vec3 across = Vec3(way.z, 0.0f, -way.x) * (followRight_ ? 1.0f : -1.0f);
  for (int turn = 0; turn <= kTurns; ++turn) {
    const float angle = glm::radians(kTurnDegrees * float(turn));
    const Vec3 heading = way * std::cos(angle) + across * std::sin(angle);
    if (Clear(engine, me, heading)) return heading;
  }
  return -way;  // boxed in ahead and to that side: back out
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
    madeWayAt_ = now;
    plannedAt_ = -1e9;
    hop_ = true;
    lookedAt_ = -1e9;  // what holds it may have moved there since it was seen
    if (!following_) {
      following_ = true;
      followSince_ = now;
    }
  }
  if (now - plannedAt_ > kPlanSeconds || Distance(place, plannedFor_) > kPlanMovedMetres)
    Plan(engine, me.at, place);
  const Vec3 corner = Distance(me.at, place) < kStraightMetres ? place : NextCorner(me.at);
  Vec3 way = corner - me.at;
  if (following_ && now - followSince_ > kFollowSeconds) {
    followRight_ = !followRight_;
    followSince_ = now;
  }
  if (following_ && Clear(engine, me, way)) following_ = false;
  if (following_) way = AlongWall(engine, me, way);
  Controls c = Steer(me, way);
  c.sprint = Distance(me.at, place) > kRunMetres && c.vertical > kRunFacing;
  c.jump = std::exchange(hop_, false);
  return c;
}

}  // namespace ft::autoplay
