#pragma once
#include "platform/Component.hpp"

namespace ft {

// Keeps a camera that rides on its parent (the walking camera behind the player) out of walls:
// each late update it looks along the line from the parent's head to its authored place and
// stands at the first fixed solid on the way, or at its place when nothing is in between.
// Pulled in, it turns to the point its authored view was centred on, so the player stays in
// the picture; right against a wall it looks ahead over the head.
class CameraPullIn : public Component {
 public:
  float headHeight = 1.5f;  // metres above the parent's position
  float radius = 0.3f;      // room kept between the camera and a wall

  void Awake() override;
  void LateUpdate() override;
  static void Bind(Binder<CameraPullIn>& b);

 private:
  Vec3 authored_{0.0f};  // the local position as loaded
  Quat authoredRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ft
