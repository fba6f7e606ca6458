#pragma once
// What the view draws of a world's primitive meshes, as solid shapes a test can look through:
// whether a camera stands inside or under something drawn, or sees the player past it. Each
// opaque mesh is the unit shape of its kind (box, sphere, capsule, cylinder, cone) under its
// object's world matrix, as the view draws it; see-through meshes and guides hide nothing.
#include <vector>

#include "platform/Math.hpp"

namespace ft {
class GameObject;
class World;
}  // namespace ft

namespace fttest {

class DrawnShapes {
 public:
  // The meshes drawn now, leaving out those on `left` and under it (what the camera looks at).
  explicit DrawnShapes(const ft::World& world, const ft::GameObject* left = nullptr);

  // The object of a drawn mesh the straight line from `a` to `b` passes through, or null.
  const ft::GameObject* Between(ft::Vec3 a, ft::Vec3 b) const;

 private:
  enum class Kind { Box, Sphere, Capsule, Cylinder, Cone };
  struct Shape {
    const ft::GameObject* object;
    Kind kind;
    ft::Mat4 toLocal;    // world to the shape's unit space
    ft::Vec3 low, high;  // its box in the world
  };
  static bool Inside(Kind kind, ft::Vec3 local);

  std::vector<Shape> shapes_;
};

}  // namespace fttest
