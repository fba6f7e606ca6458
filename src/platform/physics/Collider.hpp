#pragma once
#include <cstdint>

#include "platform/Component.hpp"

namespace ft {

// A collision shape on an object, following its transform and scale. Solid colliders block
// movement and rays; triggers only report who is inside them. `layer` is one of 32 layers and
// `mask` the set of layers it meets (bit i for layer i): a pair meets when each one's mask holds
// the other's layer.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};
  std::int32_t layer = 0;
  std::int32_t mask = -1;  // all layers

  // World-space centre of the shape.
  Vec3 WorldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  template <class T>
  static void BindCollider(Binder<T>& b) {
    b.Field("isTrigger", &T::isTrigger)
        .Field("center", &T::center)
        .Field("layer", &T::layer)
        .Field("mask", &T::mask);
  }
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  static void Bind(Binder<BoxCollider>& b);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Bind(Binder<SphereCollider>& b);
};

// A capsule standing along the object's up axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  static void Bind(Binder<CapsuleCollider>& b);
};

}  // namespace ft
