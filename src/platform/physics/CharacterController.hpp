#pragma once
#include <cstdint>
#include <optional>

#include "platform/Component.hpp"

namespace ft {

class CapsuleCollider;

// A capsule moved by displacements with collide-and-slide, standing on its object's position
// plus `center`. It reports whether its last move touched the ground and the sides it collided.
// Walking from the ground it steps up onto what is no higher than `stepOffset`; in the air it
// steps up nothing and lands only where its foot comes down from above.
//
// Its capsule is a CapsuleCollider on the same object (added at start, or at the first move,
// when the object has none), kept at the controller's radius, height, centre, layer and mask:
// triggers see a walking player through it (OnTriggerEnter gets that CapsuleCollider as `other`)
// and rays hit it. Disabling the controller disables its capsule.
class CharacterController : public Component {
 public:
  enum CollisionFlags : std::int32_t { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

  float radius = 0.4f;
  float height = 1.8f;
  Vec3 center{0.0f, 0.9f, 0.0f};
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;   // metres
  float skinWidth = 0.02f;
  std::int32_t layer = 0;
  std::int32_t mask = -1;

  // Moves by a world displacement, sliding along what it hits; returns the collision sides.
  std::int32_t Move(Vec3 motion);
  bool IsGrounded() const { return (flags_ & kBelow) != 0; }
  std::int32_t Flags() const { return flags_; }
  // The height of the ground under the capsule after its last move: its foot's when it stands,
  // else the first solid straight below within kGroundReach (none over a deeper drop). Where a
  // character's shadow lies while it jumps or falls.
  std::optional<float> GroundBelow() const { return groundBelow_; }
  static constexpr float kGroundReach = 50.0f;
  // The capsule the controller moves.
  CapsuleCollider* Capsule() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Bind(Binder<CharacterController>& b);

 private:
  CapsuleCollider* FindCapsule();
  CapsuleCollider& EnsureCapsule();

  std::int32_t flags_ = kNone;
  std::optional<float> groundBelow_;
  Ref<CapsuleCollider> capsule_;
};

}  // namespace ft
