#pragma once
#include "platform/Component.hpp"

namespace ft {

// A camera rig that trails its target smoothly in late update: it sits `distance` behind and
// `height` above the target and looks at it. Its place swings round the target on the level
// ground, so it never passes over the car or turns upside down with it, and it pulls in to
// stay out of walls. It jumps into place on its first late update.
class CarFollowCamera : public Component {
 public:
  ObjectRef target;
  float distance = 8.0f;
  float height = 3.5f;
  float smoothing = 5.0f;  // per second

  void OnEnable() override { placed_ = false; }
  void LateUpdate() override;
  static void Bind(Binder<CarFollowCamera>& b);

 private:
  bool placed_ = false;
  Vec3 focus_{0.0f};       // the followed point, eased towards the target
  Vec3 behind_{kForward};  // level unit direction from the camera towards the focus
};

}  // namespace ft
