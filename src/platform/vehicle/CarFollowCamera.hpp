#pragma once
#include "platform/Component.hpp"

namespace ft {

// A camera rig that trails its target smoothly in late update: it sits `distance` behind and
// `height` above the target and looks at it. It jumps into place on its first late update.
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
};

}  // namespace ft
