#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/physics/Physics.hpp"

namespace ft {
class GameObject;
class Transform;
}  // namespace ft

// One strike: a ray from the attacker's position raised by `height`, along its forward axis,
// `hitRange` long. Only the first solid collider counts; its object is returned when it
// carries one of `tags`, otherwise null. `hit` keeps the ray's result either way.
ft::GameObject* StrikeRay(const ft::Transform& attacker, float height, std::int32_t hitRange,
                          std::initializer_list<std::string_view> tags, ft::RaycastHit& hit);
