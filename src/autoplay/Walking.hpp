#pragma once
#include <optional>
#include <vector>

#include "autoplay/Controls.hpp"
#include "autoplay/GroundMap.hpp"
#include "autoplay/Sight.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

// The stick that moves a walker along a level direction, and the drag that turns them (and the
// camera behind them) toward it. The stick moves the walker along their own axes.
Controls Steer(const Body& me, Vec3 direction, float push = 1.0f);

// Walks to a place along the ways of the navigation mesh, as a player who knows the town goes
// round what stands between, or, where there is no mesh, along the ways over the ground it looks
// at: the way is planned again as the place moves, the long straight stretches are run, and a
// walker that stopped making way (caught on a corner) hops and feels its way along what holds it.
class Walking {
 public:
  // The controls for this frame; nothing is pushed within `nearMetres` of the place.
  Controls Toward(Engine& engine, const Body& me, Vec3 place, float nearMetres);

 private:
  void Plan(Engine& engine, Vec3 from, Vec3 place);
  Vec3 NextCorner(Vec3 from);
  // True when the walker's body goes a stride along `way` without meeting a solid.
  bool Clear(Engine& engine, const Body& me, Vec3 way) const;
  // The way the walker heads along the solid that caught it, keeping it on its side.
  Vec3 AlongWall(Engine& engine, const Body& me, Vec3 way) const;

  std::optional<GroundMap> ground_;  // made when there is no mesh
  double lookedAt_ = 0.0;            // when the ground was last looked at afresh
  std::vector<Vec3> corners_;
  Vec3 plannedFor_{1e9f};
  double plannedAt_ = -1e9;
  Vec3 lastPlace_{1e9f};  // where the walker was when it last made way
  double madeWayAt_ = 0.0;
  bool hop_ = false;
  bool following_ = false;   // feeling its way along what caught it
  bool followRight_ = true;  // the side it turns to (the solid is on the other)
  double followSince_ = 0.0;
};

}  // namespace ft::autoplay
