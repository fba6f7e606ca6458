#pragma once
#include "platform/Component.hpp"
#include "platform/media/CameraSight.hpp"

namespace ft {

// A camera rig that trails its target smoothly in late update: it sits `distance` behind and
// `height` above the target and looks at it. Its place swings round the target on the level
// ground, so it never passes over the car or turns upside down with it. It keeps the car in
// sight as the walking camera keeps the player (CameraSight): over a hedge or a fence beside the
// road it rises, in front of a house wall it stands. It jumps into place on its first late update.
class CarFollowCamera : public Component {
 public:
  ObjectRef target;
  float distance = 8.0f;
  float height = 3.5f;
  float smoothing = 5.0f;  // per second
  // How much higher than its place the top of what it looks over may be: hedges, fences and
  // parked cars beside the road are looked over, a house wall is not (it would end in the roof).
  float maxRise = 0.2f;

  void OnEnable() override {
    placed_ = false;
    sight_ = {};
  }
  void LateUpdate() override;
  static void Bind(Binder<CarFollowCamera>& b);

 private:
  bool placed_ = false;
  Vec3 focus_{0.0f};       // the followed point, eased towards the target
  Vec3 behind_{kForward};  // level unit direction from the camera towards the focus
  CameraSight sight_;
};

}  // namespace ft
