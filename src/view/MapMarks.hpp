#pragma once
#include "platform/Math.hpp"
#include "view/SceneRenderer.hpp"

namespace ft {
class GameObject;
}

namespace ft::view {

// The minimap's camera: straight down over a place, the ground heading up on the map and its
// right to the right, viewRadius metres from the centre to the top and bottom edges.
SceneCamera MapCamera(Vec3 at, Vec3 heading, float viewRadius, float aspect);

// A target's heading on the ground; straight north when it looks straight up or down.
Vec3 GroundHeading(const GameObject& target);

// Where the minimap draws a goal, in window pixels from the map's centre (y up), as the map
// camera shows it; a goal beyond the map sits on its edge in its direction. room: half the map's
// size less half the mark's.
Vec2 GoalMarkOffset(Vec3 toGoal, Vec3 heading, float pixelsPerMetre, Vec2 room);

}  // namespace ft::view
