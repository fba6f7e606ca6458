#pragma once
#include <cstdint>
#include <memory>

#include "platform/Component.hpp"

class btCollisionShape;

namespace ft {

class PhysicsWorld;
struct ColliderState;

// A collision shape on an object, following its transform and scale. Solid colliders block
// movement and rays; triggers only report who is inside them. `layer` is one of 32 layers and
// `mask` the set of layers it meets (bit i for layer i): a pair meets when each one's mask holds
// the other's layer. Without a rigid body on its object a collider is static or moved by its
// object's transform; the solid colliders of an object with a rigid body move with that body.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  // Read when the collider is placed: a fixed one's when it is enabled and when its object moves.
  Vec3 center{0.0f};
  std::int32_t layer = 0;
  std::int32_t mask = -1;  // all layers

  // World-space centre of the shape.
  Vec3 WorldCenter() const;
  // True while the physics world holds the collider (enabled on an active object).
  bool InWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Bullet's shape for the collider's size at an accumulated scale.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

 protected:
  template <class T>
  static void BindCollider(Binder<T>& b) {
    // The fields live in Collider; the binder takes members of T.
    b.Field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .Field("center", static_cast<Vec3 T::*>(&T::center))
        .Field("layer", static_cast<std::int32_t T::*>(&T::layer))
        .Field("mask", static_cast<std::int32_t T::*>(&T::mask));
  }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderState> state_;
  PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  static void Bind(Binder<BoxCollider>& b);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  static void Bind(Binder<SphereCollider>& b);
};

// A capsule standing along the object's up axis; `height` is the whole length, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  static void Bind(Binder<CapsuleCollider>& b);
};

}  // namespace ft
