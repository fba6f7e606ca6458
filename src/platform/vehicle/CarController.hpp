#pragma once
#include "platform/Component.hpp"

namespace ft {

// The player's car: a raycast vehicle on the object's rigid body, driven by the input names
// Throttle, Brake and Steer (the driving-controls canvas, keyboard and gamepad write them).
class CarController : public Component {
 public:
  float maxSpeedKmh = 60.0f;
  float enginePower = 2500.0f;
  float brakePower = 80.0f;
  float maxSteerDegrees = 30.0f;
  float wheelRadius = 0.4f;
  Vec3 halfExtents{0.9f, 0.5f, 2.0f};  // the wheels sit at the corners

  // Current speed in km/h (forward or backward, never negative).
  float CurrentSpeed() const;

  static void Bind(Binder<CarController>& b);
};

// A camera rig that trails its target smoothly in late update.
class CarFollowCamera : public Component {
 public:
  ObjectRef target;
  float distance = 8.0f;
  float height = 3.5f;
  float smoothing = 5.0f;  // per second

  void LateUpdate() override;
  static void Bind(Binder<CarFollowCamera>& b);
};

}  // namespace ft
