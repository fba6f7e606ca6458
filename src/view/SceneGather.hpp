#pragma once
#include "platform/Math.hpp"

namespace ft {
class World;
}

namespace ft::view {

class BodyInterpolator;
struct DrawList;

// What the frame needs to know beyond the scene: where the eye is (rain falls around it), the
// game time (animations, pulsing glows) and how far past the last physics step it is.
struct GatherFrame {
  Vec3 eye{0.0f};
  double gameSeconds = 0.0;
  float stepFraction = 0.0f;
};

// Fills a draw list with every active primitive mesh, character figure, round shadow and playing
// particle effect of the world.
void GatherScene(const World& world, const BodyInterpolator& bodies, const GatherFrame& frame,
                 DrawList& out);

}  // namespace ft::view
