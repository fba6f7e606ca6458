#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/Handle.hpp"

namespace ft {
class GameObject;
}

namespace ft::view {

// Tells which objects have stayed put and in sight since the view first drew them: the still
// part of the scene, drawn once into the minimap's picture. An object that moves, or leaves and
// comes back, counts as moving from then on, so the picture is remade once for it, not each
// time it moves again.
class StillTracker {
 public:
  // Starts the next gather of the scene.
  void BeginGather();
  // Whether the object is still, seen in this gather.
  bool Still(const GameObject& object);

 private:
  struct Seen {
    std::uint64_t changes = 0;  // of the object's transform when first seen
    std::uint64_t gather = 0;   // the last gather it was seen in
    bool moved = false;
  };
  std::unordered_map<Handle, Seen> seen_;
  std::uint64_t gather_ = 0;
};

}  // namespace ft::view
