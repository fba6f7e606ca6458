#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// A primitive mesh drawn at the object's transform (unit size, scaled by the transform).
class MeshRenderer : public Component {
 public:
  std::string shape = "box";  // "box", "sphere", "capsule", "cylinder", "cone", "plane", "arrow"
  glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  bool castShadow = false;  // a round shadow under characters and the car

  static void Bind(Binder<MeshRenderer>& b);
};

}  // namespace ft
