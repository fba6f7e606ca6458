#pragma once
#include "platform/Component.hpp"
#include "platform/media/CameraSight.hpp"

namespace ft {

// Keeps a camera that rides on its parent (the walking camera behind the player, the success
// camera in front of them) out of walls and in sight of the player: each late update it stands
// where its sight of the parent's head (CameraSight) puts it on the way to its authored place.
// Moved, it turns to the point its authored view was centred on, so the player stays in the
// picture; pulled in right against a wall it looks ahead over the head.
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
  Vec3 authored_{0.0f};  // the local position as loaded
  Quat authoredRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  CameraSight sight_;
};

}  // namespace ft
