#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Component.hpp"
#include "platform/physics/PhysicsVehicle.hpp"
#include "platform/vehicle/CarFollowCamera.hpp"

namespace ft {

class PhysicsWorld;
class Rigidbody;
struct VehicleState;

// The player's car: a raycast vehicle on the object's rigid body, driven by the input names
// Throttle, Brake and Steer (the driving-controls canvas, keyboard and gamepad write them).
// Arcade handling for children: steering narrows as speed grows, the car brakes by itself with
// no throttle, and Brake reverses once stopped. It drives only while this component is enabled on
// an active object; the wheels hold it up meanwhile. An AudioSource on the car is its engine: its
// pitch follows the throttle. Parked at rest, it sleeps: its body is held where it stands and its
// wheels cast no rays, until it is driven, moved, pushed or approached.
class CarController : public Component, public PhysicsVehicle {
 public:
  CarController();
  ~CarController() override;

  float maxSpeedKmh = 45.0f;
  float enginePower = 2500.0f;
  float brakePower = 80.0f;
  float maxSteerDegrees = 30.0f;
  float wheelRadius = 0.4f;
  Vec3 halfExtents{0.9f, 0.5f, 2.0f};  // the wheels sit at the corners

  // Current speed in km/h along the car's heading (forward or backward, never negative).
  float CurrentSpeed() const;
  // Steering angle of the front wheels now, in degrees (positive turns right).
  float SteeringDegrees() const;
  // The wheel rays it has cast into the world: a parked car at rest with nothing near casts none.
  std::uint64_t WheelRaysCast() const;
  // The height of the ground under the car as its wheels last found it (the ground straight
  // below when no wheel touched it), where its shadow lies; none before its first physics step
  // or over a drop without end.
  std::optional<float> GroundBelow() const;

  void Awake() override;
  void OnDestroy() override;
  static void Bind(Binder<CarController>& b);

 private:
  // Before each physics step: wheels on or off the body, controls, engine sound.
  void PhysicsStep(PhysicsWorld& world, float stepSeconds) override;
  void DetachVehicle(PhysicsWorld& world) override;
  bool RidesOn(const Rigidbody& body) const override;
  void AttachVehicle(PhysicsWorld& world);
  // Puts a parked car at rest to sleep and wakes it when driven, moved, pushed or approached;
  // true while it sleeps.
  bool Sleeps(PhysicsWorld& world, bool driving, float stepSeconds);
  // Reads the ground the last step's wheel rays met.
  void FindGround(PhysicsWorld& world);

  std::unique_ptr<VehicleState> state_;
};

}  // namespace ft
