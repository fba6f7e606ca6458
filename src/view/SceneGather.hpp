#pragma once
#include "platform/Math.hpp"

namespace ft {
class World;
}

namespace ft::view {

class BodyInterpolator;
struct DrawList;
class StillTracker;

// What the frame needs to know beyond the scene: where the eye is (rain falls around it), the
// game time (animations, pulsing glows), how far past the last physics step it is, and which
// objects are still (none without a tracker).
struct GatherFrame {
  Vec3 eye{0.0f};
  double gameSeconds = 0.0;
  float stepFraction = 0.0f;
  StillTracker* still = nullptr;
};

// Fills a draw list with every active primitive mesh, character figure, round shadow and playing
// particle effect of the world. The meshes of still objects and their shadows go first, as the
// list's still part; figures and effects always move.
void GatherScene(const World& world, const BodyInterpolator& bodies, const GatherFrame& frame,
                 DrawList& out);

}  // namespace ft::view
