#pragma once

namespace ft {

class PhysicsWorld;
class Rigidbody;

// A vehicle riding on a rigid body that acts before every physics step (the car's raycast
// wheels). The physics world steps it and lets go of it through this, knowing no vehicle class.
class PhysicsVehicle {
 public:
  virtual ~PhysicsVehicle() = default;

  // Before each physics step: wheels on or off the body, controls.
  virtual void PhysicsStep(PhysicsWorld& world, float stepSeconds) = 0;
  // Takes its parts out of the world: its body is leaving, or the world is closing.
  virtual void DetachVehicle(PhysicsWorld& world) = 0;
  // True when it rides on this body.
  virtual bool RidesOn(const Rigidbody& body) const = 0;

 protected:
  // The world it is registered with, null while in none; the world sets it.
  PhysicsWorld* world_ = nullptr;

 private:
  friend class PhysicsWorld;
};

}  // namespace ft
