/*
 * Builds Bullet shapes from box, sphere and capsule settings and ties each collider's life to the
 * physics world. Enabling registers the collider; the world then calls MakeShape with the object's
 * accumulated scale and keeps the shape in the collider's state. The world also sets world_ and
 * clears it when the collider leaves.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.hpp"

namespace ft {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

// The physics world lets go of its colliders when it goes first (engine shutdown).
Collider::~Collider() = default;

Vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(center);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
  // Already null when OnDisable ran first, as Unregister clears it.
  if (world_) world_->Unregister(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vec3(1e-3f))));
  // Thin boxes keep their faces where authored: the margin never exceeds a third of a side.
  const float smallest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(shape->getMargin(), std::max(smallest / 3.0f, 1e-3f)));
  return shape;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  // A sphere cannot stretch, so the largest axis scale wins.
  return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 1e-3f));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  const float r = std::max(radius * std::max(s.x, s.z), 1e-3f);
  // Bullet wants the length between the cap centres: height 2, radius 0.5 and scale (1, 2, 1) give
  // 4 - 1 = 3. A height below two radii gives 0, a ball.
  const float length = std::max(height * s.y - 2.0f * r, 0.0f);
  return std::make_unique<btCapsuleShape>(r, length);
}

void BoxCollider::Bind(Binder<BoxCollider>& b) {
  BindCollider(b);
  b.Field("size", &BoxCollider::size);
}
FT_REGISTER_COMPONENT(BoxCollider);

void SphereCollider::Bind(Binder<SphereCollider>& b) {
  BindCollider(b);
  b.Field("radius", &SphereCollider::radius);
}
FT_REGISTER_COMPONENT(SphereCollider);

void CapsuleCollider::Bind(Binder<CapsuleCollider>& b) {
  BindCollider(b);
  b.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}
FT_REGISTER_COMPONENT(CapsuleCollider);

}  // namespace ft
