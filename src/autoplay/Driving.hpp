#pragma once
#include <cstddef>
#include <vector>

#include "autoplay/Controls.hpp"
#include "autoplay/RoadGraph.hpp"
#include "autoplay/Sight.hpp"

namespace ft::autoplay {

// Drives the car to a place along the roads, as a careful driver: the way planned on the road
// graph to the road point nearest the place, the wheel turned toward a point a little ahead on
// that way, slowing for the corners ahead, turning about where the way lies behind, and backing
// off whatever holds the car.
class Driving {
 public:
  explicit Driving(RoadGraph roads) : roads_(std::move(roads)) {}

  // The controls for this frame at game time `now`.
  Controls Toward(double now, const Body& car, Vec3 place);
  // The brake until the car stands.
  Controls Stop(double now, const Body& car);
  // The way being driven (for tests and the stuck report).
  const std::vector<Vec3>& Route() const { return route_; }

 private:
  void Measure(double now, const Body& car);
  void Plan(const Body& car, Vec3 place);
  Vec3 Ahead(const Body& car, float metres);
  float SafeSpeed(const Body& car) const;

  RoadGraph roads_;
  std::vector<Vec3> route_;
  std::size_t leg_ = 1;  // the route point being driven to
  Vec3 routedFor_{1e9f};
  Vec3 lastAt_{0.0f};
  double lastTime_ = -1.0;
  float speed_ = 0.0f;  // metres a second along the car's heading, as seen from its movement
  double slowSince_ = -1.0;
  double backUntil_ = -1.0;
  float backSteer_ = 0.0f;
};

}  // namespace ft::autoplay
