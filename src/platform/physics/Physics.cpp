/*
 * Hands ray, camera and capsule queries to the engine's physics world; without one a ray hits
 * nothing and the other two answer as if space were empty.
 */
#include "platform/physics/Physics.hpp"

#include <algorithm>

#include "platform/physics/PhysicsWorld.hpp"

namespace ft::physics {

bool Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             std::int32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Of(engine);
  return world && world->Raycast(origin, direction, maxDistance, hit, layerMask);
}

Vec3 ClearSight(Engine& engine, Vec3 pivot, Vec3 wanted, float radius, std::int32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Of(engine);
  return world ? world->ClearSight(pivot, wanted, radius, layerMask) : wanted;
}

bool CapsuleFits(Engine& engine, Vec3 centre, float radius, float height, std::int32_t layer,
                 std::int32_t mask) {
  PhysicsWorld* world = PhysicsWorld::Of(engine);
  if (!world) return true;
  // Penetration, unlike Raycast and ClearSight, does not bring moved colliders up to date itself.
  world->Prepare();
  btCapsuleShape shape(radius, std::max(height - 2.0f * radius, 0.0f));
  btCollisionObject probe;  // never added to the world: it is only tested against it
  probe.setCollisionShape(&shape);
  PhysicsWorld::CapsuleQuery query;
  query.shape = &shape;
  query.self = &probe;
  query.layer = layer;
  query.mask = mask;
  // Overlap up to 0.0001 deep yields no push, so a capsule resting on the ground still fits.
  return world->Penetration(query, centre) == Vec3(0.0f);
}

}  // namespace ft::physics
