#pragma once
#include "platform/Math.hpp"

namespace ft {
class Engine;
class Transform;
}  // namespace ft

// How the walkers find their way on the scene's navigation mesh. Where the ground in front of
// them is clear, or there is no mesh (a build without navigation, a scene with nothing to walk
// on), both answers are exactly the straight ones, so a walker in the open moves as before.

// The point a walker at `from` heads for to reach `goal`: `goal` itself while the straight way is
// clear, else the next corner of the way round, at the walker's own height above the ground.
ft::Vec3 WayToward(ft::Engine& engine, ft::Vec3 from, ft::Vec3 goal);

// The direction a walker that faces `goal` steps in to reach it: its forward axis while the
// straight way is clear, else level toward the next corner of the way round (it still faces the
// goal as it goes round).
ft::Vec3 StepToward(const ft::Transform& walker, ft::Vec3 goal);

// The direction a walker at `from` moving along `direction` takes: `direction` itself while the
// ground a step ahead is clear, else the smallest turn of it that is, or none when every way is
// shut (a runaway slips along a fence rather than into it).
ft::Vec3 WayAlong(ft::Engine& engine, ft::Vec3 from, ft::Vec3 direction);
