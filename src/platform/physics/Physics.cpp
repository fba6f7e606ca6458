#include "platform/physics/Physics.hpp"

#include "platform/physics/PhysicsWorld.hpp"

namespace ft::physics {

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             std::int32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Running();
  return world && world->Raycast(origin, direction, maxDistance, hit, layerMask);
}

Vec3 ClearSight(Vec3 pivot, Vec3 wanted, float radius) {
  PhysicsWorld* world = PhysicsWorld::Running();
  return world ? world->ClearSight(pivot, wanted, radius) : wanted;
}

}  // namespace ft::physics
