#pragma once
#include "platform/Component.hpp"

namespace ft {

// Keeps a camera that rides on its parent (the walking camera behind the player) out of walls
// and in sight of the player. Each late update it looks along the line from the parent's head to
// its authored place. Something low in the way (a hedge, a fence, a parked car) it rises over,
// swinging up round the head until the line passes over it, so the player keeps a view of the
// way ahead rather than of the back of their head; from there it eases down again as the way
// clears. Something taller (a house wall) it stands in front of, at the first fixed solid on the
// way. Moved, it turns to the point its authored view was centred on, so the player stays in
// the picture; pulled in right against a wall it looks ahead over the head.
class CameraPullIn : public Component {
 public:
  float headHeight = 1.5f;  // metres above the parent's position
  float radius = 0.3f;      // room kept between the camera and a wall
  // How much higher than its authored place the top of what it looks over may be: hedges and
  // fences are looked over, a house wall or a shop front is not (the camera would end in a roof).
  float maxRise = 0.5f;

  void Awake() override;
  void LateUpdate() override;
  static void Bind(Binder<CameraPullIn>& b);

 private:
  // How far the line from the head must swing up, in radians, to pass over what stands in it
  // on the way to `wanted`: zero when nothing does or when it is too tall to look over.
  float RiseOver(Vec3 head, Vec3 wanted);

  Vec3 authored_{0.0f};  // the local position as loaded
  Quat authoredRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float rise_ = 0.0f;  // radians swung up, eased back down
};

}  // namespace ft
