#pragma once
#include <btBulletCollisionCommon.h>

#include <optional>

namespace ft {

// Exact answers to the questions the physics world asks most often of Bullet's simple shapes,
// measured as Bullet's own queries see them, so that they stand in for Bullet's iterative ones.
// Distances see a shape as a core grown by its margin (a sphere's core is a point, a capsule's a
// segment, a box's the box inside its margin, whose edges the margin rounds).

// Where a capsule and another shape come closest.
struct ShapeContact {
  double distance = 0.0;  // between the surfaces, zero or less when they touch or overlap
  // While the cores stand apart: the way from the shape to the capsule, and the shape's surface
  // point nearest the capsule.
  bool coresApart = false;
  btVector3 normal{0.0f, 0.0f, 0.0f};
  btVector3 point{0.0f, 0.0f, 0.0f};
};

// The contact of a capsule placed at `capsuleAt` with a Bullet object's shape, for the shapes it
// knows exactly (boxes, spheres, capsules); none for other shapes.
std::optional<ShapeContact> CapsuleContact(const btCapsuleShape& capsule,
                                           const btTransform& capsuleAt,
                                           const btCollisionObject& object);

// The distance between two Bullet objects' surfaces when one is a sphere or a capsule and the
// other a box, sphere or capsule; none for other pairs (two boxes among them).
std::optional<double> Clearance(const btCollisionObject& a, const btCollisionObject& b);

// The capsule carried without turning from `from` to `to` against a still object, as Bullet's
// continuous convex cast does it (advancing by the distance over the closing speed until within
// a millimetre, no hit for a move away), with exact distances: the fraction of the move, the
// normal and the shape's point where it stops. None when it cannot measure the shape (unknown, or
// the cores meet): Bullet's own cast answers then.
struct CastHit {
  bool hit = false;
  btScalar fraction = 1.0f;
  btVector3 normal{0.0f, 0.0f, 0.0f};
  btVector3 point{0.0f, 0.0f, 0.0f};
};
std::optional<CastHit> CastCapsule(const btCapsuleShape& capsule, const btTransform& from,
                                   const btTransform& to, const btCollisionObject& object);

}  // namespace ft
