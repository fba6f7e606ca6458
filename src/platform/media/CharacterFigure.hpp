#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// A character the view builds from primitives and animates from the object's Animator or
// Animation state (idle, walk, run, jump, attack, eat, sit, die). The scene describes it by its
// parts: the body it has, what it wears, its colours and its size.
class CharacterFigure : public Component {
 public:
  // Legs, arms and a head: shirt, trousers, skin and hair colours.
  static constexpr const char* kBiped = "biped";
  // Six legs, two claws and a tail with a sting: the body and tail in the shirt colour, the
  // claws and legs in the trousers colour, the sting in the hair colour.
  static constexpr const char* kCrawler = "crawler";

  std::string body = kBiped;
  bool skirt = false;  // a biped's skirt over the hips, in the shirt colour
  bool hat = false;    // a biped's wide flat hat, in hatColor
  glm::vec4 skinColor{0.96f, 0.78f, 0.62f, 1.0f};
  glm::vec4 shirtColor{0.2f, 0.5f, 0.9f, 1.0f};
  glm::vec4 trousersColor{0.2f, 0.25f, 0.45f, 1.0f};
  glm::vec4 hairColor{0.35f, 0.2f, 0.1f, 1.0f};
  glm::vec4 hatColor{0.45f, 0.35f, 0.25f, 1.0f};
  // A biped's height from the feet (the object's origin) to the top of the head; a crawler's
  // length from nose to tail. Metres.
  float height = 1.3f;
  static void Bind(Binder<CharacterFigure>& b);
};

}  // namespace ft
