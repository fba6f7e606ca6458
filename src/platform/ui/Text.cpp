/*
 * Binds the label's and the slider's fields by name, and turns a slider's value into a share of
 * its range.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>

namespace ft {

void Text::Bind(Binder<Text>& b) {
  b.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment);
}
FT_REGISTER_COMPONENT(Text);

float Slider::Normalized() const {
  // An empty or reversed range gives 0, which also avoids dividing by zero.
  if (maxValue <= minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Bind(Binder<Slider>& b) {
  b.Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("color", &Slider::color);
}
FT_REGISTER_COMPONENT(Slider);

}  // namespace ft
