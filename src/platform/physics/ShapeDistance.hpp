#pragma once
#include <optional>

class btCapsuleShape;
class btCollisionObject;
class btTransform;

namespace ft {

// The distance between the surface of a capsule placed at `capsuleAt` and the surface of a Bullet
// object's shape, for the shapes it knows exactly (boxes, spheres, capsules), zero or less when
// they touch or overlap; none for other shapes. Shapes are measured as Bullet's own queries see
// them: a core (a box, a point, a segment) grown by its collision margin, so a box's edges are
// rounded by its margin.
std::optional<double> CapsuleClearance(const btCapsuleShape& capsule, const btTransform& capsuleAt,
                                       const btCollisionObject& object);

}  // namespace ft
