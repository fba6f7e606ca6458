#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Handle.hpp"

namespace ft {

class Component;
class GameObject;
class World;

// A world's slot of an object or a component, and the generation that holds it now.
struct ObjectSlot {
  std::unique_ptr<GameObject> object;
  std::uint32_t generation = 1;
};
struct ComponentSlot {
  Component* component = nullptr;
  std::uint32_t generation = 1;
};

// The worlds alive now, found by the identity their handles carry, as a physics engine finds its
// worlds by the ids of its bodies. An identity's low bits are the world's place in this table and
// the rest counts the worlds that held the place before, so a handle kept from a world that is
// gone (a test's earlier engine) never resolves in the one that took its place. Each place shows
// its world's slots as they are now, so that a reference resolves inline in the behaviours that
// follow one every frame.
struct HandlePlace {
  std::uint32_t identity = 0;
  std::uint32_t objectCount = 0;  // 0 while no world holds the place
  std::uint32_t componentCount = 0;
  const ObjectSlot* objects = nullptr;
  const ComponentSlot* components = nullptr;
  World* world = nullptr;
};
inline constexpr std::uint32_t kWorldPlaces = 64;
extern std::array<HandlePlace, kWorldPlaces> handlePlaces;

// The object or component of a handle in the world that issued it, while both live. The empty
// handle's generation 0 is never a slot's.
inline GameObject* ResolveObject(Handle h) {
  const HandlePlace& place = handlePlaces[h.world % kWorldPlaces];
  if (place.identity != h.world || h.slot >= place.objectCount) return nullptr;
  const ObjectSlot& slot = place.objects[h.slot];
  return slot.generation == h.generation ? slot.object.get() : nullptr;
}
inline Component* ResolveComponent(Handle h) {
  const HandlePlace& place = handlePlaces[h.world % kWorldPlaces];
  if (place.identity != h.world || h.slot >= place.componentCount) return nullptr;
  const ComponentSlot& slot = place.components[h.slot];
  return slot.generation == h.generation ? slot.component : nullptr;
}

}  // namespace ft
