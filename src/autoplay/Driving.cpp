#include "autoplay/Driving.hpp"

#include <algorithm>
#include <cmath>

namespace ft::autoplay {

namespace {
constexpr float kTopSpeed = 12.0f;         // m/s, a little under the car's 45 km/h
constexpr float kTightCornerSpeed = 3.5f;  // for a right-angle turn
constexpr float kBendSpeed = 6.5f;
constexpr float kArriveSpeed = 4.0f;    // through the place's marker
constexpr float kBraking = 3.0f;        // m/s², comfortable
constexpr float kWheelDegrees = 25.0f;  // heading error for a full turn of the wheel
constexpr float kTurnAboutDegrees = 110.0f;
constexpr float kReplanMetres = 3.0f;
constexpr float kLegReachedMetres = 4.0f;
// A car pushed on that made no way for this long backs off for a while.
constexpr float kStuckSpeed = 0.3f;
constexpr double kStuckSeconds = 1.5;
constexpr double kBackSeconds = 1.2;

// Signed degrees from the heading to a direction, positive to the right.
float Bearing(const Body& body, Vec3 direction) {
  return glm::degrees(
      std::atan2(glm::dot(direction, body.right), glm::dot(direction, body.forward)));
}

float TurnDegrees(Vec3 a, Vec3 b, Vec3 c) {
  const Vec2 in = glm::normalize(Vec2(b.x - a.x, b.z - a.z) + Vec2(1e-6f));
  const Vec2 out = glm::normalize(Vec2(c.x - b.x, c.z - b.z) + Vec2(1e-6f));
  return glm::degrees(std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)));
}
}  // namespace

void Driving::Measure(double now, const Body& car) {
  if (lastTime_ >= 0.0 && now > lastTime_) {
    const float seen = glm::dot(car.at - lastAt_, car.forward) / float(now - lastTime_);
    speed_ += (seen - speed_) * 0.3f;
  }
  lastAt_ = car.at;
  lastTime_ = now;
}

void Driving::Plan(const Body& car, Vec3 place) {
  route_ = roads_.Route(car.at, car.forward, place);
  if (route_.empty() || Distance(route_.back(), place) > 1.0f) route_.push_back(place);
  route_.insert(route_.begin(), car.at);
  routedFor_ = place;
  leg_ = 1;
}

Vec3 Driving::Ahead(const Body& car, float metres) {
  // Points passed (reached, or behind the car's side of their leg's end) are done with.
  while (leg_ + 1 < route_.size()) {
    const Vec3 from = route_[leg_ - 1], to = route_[leg_];
    const Vec3 leg = to - from;
    const bool passed = glm::dot(car.at - to, leg) > 0.0f;
    if (!passed && Distance(car.at, to) > kLegReachedMetres) break;
    ++leg_;
  }
  Vec3 at = car.at;
  for (std::size_t i = leg_; i < route_.size(); ++i) {
    const float step = Distance(at, route_[i]);
    if (step >= metres) return at + (route_[i] - at) * (metres / step);
    metres -= step;
    at = route_[i];
  }
  return route_.back();
}

float Driving::SafeSpeed(const Body& car) const {
  float safe = kTopSpeed;
  float metres = Distance(car.at, route_[leg_]);
  for (std::size_t i = leg_; i < route_.size(); ++i) {
    if (i > leg_) metres += Distance(route_[i - 1], route_[i]);
    float corner = kArriveSpeed;
    if (i + 1 < route_.size()) {
      const float turn = TurnDegrees(route_[i - 1], route_[i], route_[i + 1]);
      corner = turn > 60.0f ? kTightCornerSpeed : turn > 25.0f ? kBendSpeed : kTopSpeed;
    }
    safe = std::min(safe, std::sqrt(corner * corner + 2.0f * kBraking * metres));
  }
  return safe;
}

Controls Driving::Toward(double now, const Body& car, Vec3 place) {
  Measure(now, car);
  if (route_.empty() || Distance(place, routedFor_) > kReplanMetres) Plan(car, place);
  Controls c;
  if (now < backUntil_) {
    c.brake = 1.0f;
    c.steer = backSteer_;
    return c;
  }
  const float lookahead = std::clamp(4.0f + std::abs(speed_) * 0.8f, 5.0f, 14.0f);
  const float bearing = Bearing(car, Ahead(car, lookahead) - car.at);
  if (std::abs(bearing) > kTurnAboutDegrees && speed_ < 2.0f) {
    // The way lies behind: back round with the wheel the other way, then drive on.
    backUntil_ = now + kBackSeconds * 2.0;
    backSteer_ = bearing > 0.0f ? -1.0f : 1.0f;
    return c;
  }
  c.steer = std::clamp(bearing / kWheelDegrees, -1.0f, 1.0f);
  float target = SafeSpeed(car);
  if (std::abs(bearing) > 30.0f) target = std::min(target, kTightCornerSpeed);
  const float error = target - speed_;
  if (error > 0.0f)
    c.throttle = std::clamp(0.3f + error * 0.5f, 0.0f, 1.0f);
  else if (error < -1.0f && speed_ > 1.0f)
    c.brake = std::clamp(-error * 0.3f, 0.0f, 1.0f);
  // Pushed on and going nowhere: something holds the car.
  if (c.throttle > 0.2f && std::abs(speed_) < kStuckSpeed) {
    if (slowSince_ < 0.0) slowSince_ = now;
    if (now - slowSince_ > kStuckSeconds) {
      backUntil_ = now + kBackSeconds;
      backSteer_ = -c.steer;
      slowSince_ = -1.0;
    }
  } else {
    slowSince_ = -1.0;
  }
  return c;
}

Controls Driving::Stop(double now, const Body& car) {
  Measure(now, car);
  Controls c;
  if (speed_ > 0.5f) c.brake = 1.0f;
  return c;
}

}  // namespace ft::autoplay
