#pragma once
#include <cstdint>

#include "platform/Math.hpp"

namespace ft {

class Collider;
class Engine;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

// Queries of an engine's physics world.
namespace physics {
// The layer of solids that stop walkers and cars but hide nothing behind them, such as the
// unseen wall round a pond's low edge: a camera passes through them.
inline constexpr std::int32_t kMoversOnlyLayer = 14;
// The layers a camera keeps out of.
inline constexpr std::int32_t kSightMask = ~(std::int32_t{1} << kMoversOnlyLayer);

// The first solid collider along a ray of maxDistance. Rays ignore triggers: an invisible
// checkpoint volume never shields an enemy from a strike.
bool Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             std::int32_t layerMask = -1);
// Where a camera may stand on the way from `pivot` to `wanted` without being inside a fixed
// solid of the layers in `layerMask`: `wanted` itself when nothing is in the way (and when there
// is no physics world).
Vec3 ClearSight(Engine& engine, Vec3 pivot, Vec3 wanted, float radius, std::int32_t layerMask = -1);
// Whether an upright capsule of a walker's radius and height, centred at `centre`, stands clear
// of every solid collider its layer and mask meet (resting contacts aside): where a walker may be
// put down. True when there is no physics world.
bool CapsuleFits(Engine& engine, Vec3 centre, float radius, float height, std::int32_t layer = 0,
                 std::int32_t mask = -1);
}  // namespace physics

}  // namespace ft
