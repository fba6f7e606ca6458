#include "autoplay/Fighting.hpp"

#include <cmath>
#include <limits>

#include "autoplay/Walking.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/Physics.hpp"

namespace ft::autoplay {

namespace {
// A chaser this near the player, or this near a companion the player is close to, is fought.
constexpr float kNearPlayerMetres = 8.0f;
constexpr float kNearCompanionMetres = 6.0f;
constexpr float kCompanionInReachMetres = 30.0f;
// The strike reaches two metres ahead of the player at the height of a scorpion's back: from
// this near it lands, and nearer than the close distance the player would walk into the
// creature (and up onto it), so they step back.
constexpr float kStrikeMetres = 2.2f;
constexpr float kCloseMetres = 1.5f;
// The strike goes out a metre above the player's feet: standing this much higher than the
// creature (on a flower bed), the player strikes over its back.
constexpr float kAboveMetres = 0.15f;
constexpr float kFacingDegrees = 20.0f;
// A strike comes round again after this (the player's attack wait, and a little).
constexpr double kStrikeSeconds = 0.45;
// From a creature's middle to its edge, and a little.
constexpr float kBodyMetres = 0.8f;
constexpr float kBackMetres = 0.5f;  // a scorpion's back above the ground

// A companion between the player and the creature is stepped round this way about the creature,
// the other way after a while.
constexpr float kRoundDegrees = 60.0f;
constexpr double kRoundSeconds = 4.0;

// What the player's strike toward the creature would first meet short of its body, if anything.
const GameObject* InTheWay(Engine& engine, const Body& me, Vec3 chaser) {
  Vec3 way = chaser - me.at;
  way.y = 0.0f;
  const float apart = glm::length(way);
  RaycastHit hit;
  if (apart > kBodyMetres && physics::Raycast(engine, me.at + Vec3(0.0f, kBackMetres, 0.0f),
                                              way / apart, apart - kBodyMetres, hit))
    return hit.object;
  return nullptr;
}

}  // namespace

std::optional<Vec3> Fighting::Threat(const Sight& sight) {
  if (!sight.me || sight.inCar) return std::nullopt;
  std::optional<Vec3> threat;
  float nearest = std::numeric_limits<float>::max();
  for (const Vec3& chaser : sight.chasers) {
    const float toMe = Distance(chaser, sight.me->at);
    bool coming = toMe < kNearPlayerMetres;
    for (const Vec3& companion : sight.companions)
      coming = coming || (Distance(chaser, companion) < kNearCompanionMetres &&
                          Distance(companion, sight.me->at) < kCompanionInReachMetres);
    if (coming && toMe < nearest) {
      nearest = toMe;
      threat = chaser;
    }
  }
  return threat;
}

Controls Fighting::Against(Engine& engine, Walking& walking, const Body& me, Vec3 chaser) {
  const float apart = Distance(me.at, chaser);
  if (apart > kStrikeMetres) return walking.Toward(engine, me, chaser, kCloseMetres);
  const double now = engine.Time();
  // Something else between: the strike would land in it, so the player goes round a hedge along
  // the ground's ways, and round about the creature past a companion, or down off what they
  // stand on, where the strike would pass over its back.
  const GameObject* between = InTheWay(engine, me, chaser);
  if (between && !between->CompareTag("Ally")) return walking.Toward(engine, me, chaser, 0.0f);
  if (between || me.at.y - chaser.y > kAboveMetres) {
    if (now - roundSince_ > kRoundSeconds) {
      roundSide_ = -roundSide_;
      roundSince_ = now;
    }
    const float angle = glm::radians(kRoundDegrees) * roundSide_;
    const Vec3 out = me.at - chaser;
    const Vec3 turned{out.x * std::cos(angle) - out.z * std::sin(angle), 0.0f,
                      out.x * std::sin(angle) + out.z * std::cos(angle)};
    return walking.Toward(engine, me, chaser + turned, 0.0f);
  }
  const Vec3 to = chaser - me.at;
  Controls c = Steer(me, to, apart < kCloseMetres ? -0.6f : 0.0f);
  const float bearing = glm::degrees(std::atan2(glm::dot(to, me.right), glm::dot(to, me.forward)));
  if (std::abs(bearing) < kFacingDegrees && now - struckAt_ > kStrikeSeconds) {
    c.strike = true;
    struckAt_ = now;
  }
  return c;
}

}  // namespace ft::autoplay
