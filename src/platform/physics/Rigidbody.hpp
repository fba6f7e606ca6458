#pragma once
#include <cstdint>
#include <memory>

#include "platform/Component.hpp"

namespace ft {

class PhysicsWorld;
struct RigidbodyState;

// A body moved by the physics world. Its shape is the solid colliders on its own object; its
// object's transform follows the body after each step, and a transform set from outside
// (a teleport) moves the body before the next one.
class Rigidbody : public Component {
 public:
  // Constraint bits: freeze position or rotation per axis.
  enum Constraint : std::int32_t {
    kNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
  };

  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  Vec3 centerOfMass{0.0f};  // local offset (the car sits low)

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  std::int32_t Constraints() const { return constraints_; }
  // Freezing every axis stops the body dead where it is (velocities cleared); kNone releases
  // every constraint.
  void SetConstraints(std::int32_t constraints);
  // Moves the body at once (teleport), clearing nothing else.
  void MovePosition(Vec3 position, Quat rotation);
  // True while the physics world holds the body (enabled on an active object).
  bool InWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Bind(Binder<Rigidbody>& b);

 private:
  friend class PhysicsWorld;
  void ApplyConstraints();

  std::int32_t constraints_ = kNone;
  std::unique_ptr<RigidbodyState> state_;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace ft
