#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// A text label drawn inside its rectangle.
class Text : public Component {
 public:
  std::string text;
  std::int32_t fontSize = 40;  // reference pixels; the view draws no smaller than 32
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string alignment = "center";  // "left", "center", "right"

  static void Bind(Binder<Text>& b);
};

// A value between a minimum and a maximum, drawn as a bar (health bars).
class Slider : public Component {
 public:
  float value = 1.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  glm::vec4 color{0.2f, 0.9f, 0.3f, 1.0f};

  // Share of the range that the value fills, 0..1.
  float Normalized() const;

  static void Bind(Binder<Slider>& b);
};

}  // namespace ft
