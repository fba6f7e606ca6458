/*
 * Casts one ray and filters what it meets by tag, so an untagged obstacle shields whatever stands
 * behind it.
 */
#include "actors/StrikeRay.hpp"

#include "platform/GameObject.hpp"

ft::GameObject* StrikeRay(const ft::Transform& attacker, float height, std::int32_t hitRange,
                          std::initializer_list<std::string_view> tags, ft::RaycastHit& hit) {
  hit = ft::RaycastHit{};
  const ft::Vec3 origin = attacker.Position() + ft::Vec3{0.0f, height, 0.0f};
  if (!ft::physics::Raycast(attacker.Owner().GetEngine(), origin, attacker.Forward(),
                            static_cast<float>(hitRange), hit))
    return nullptr;
  // A hit may carry no object, and the tag test below would dereference it.
  if (!hit.object) return nullptr;
  for (std::string_view tag : tags)
    if (hit.object->CompareTag(tag)) return hit.object;
  return nullptr;
}
