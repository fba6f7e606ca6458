#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// A character the view builds from primitives and animates from the object's Animator or
// Animation state (idle, walk, run, jump, attack, eat, sit, die).
class CharacterFigure : public Component {
 public:
  std::string kind = "child";  // "child", "teacher", "neighbour", "scorpion"
  glm::vec4 skinColor{0.96f, 0.78f, 0.62f, 1.0f};
  glm::vec4 shirtColor{0.2f, 0.5f, 0.9f, 1.0f};
  glm::vec4 trousersColor{0.2f, 0.25f, 0.45f, 1.0f};
  glm::vec4 hairColor{0.35f, 0.2f, 0.1f, 1.0f};
  float height = 1.3f;  // metres from the feet (the object's origin) to the top of the head
  static void Bind(Binder<CharacterFigure>& b);
};

}  // namespace ft
