/*
 * Clamps the fill amount and binds the image's fields by name.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>

namespace ft {

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Bind(Binder<Image>& b) {
  // The fillAmount binding points at the private member, not SetFillAmount, so Awake does the
  // clamping.
  b.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("filled", &Image::filled)
      .Field("fillVertical", &Image::fillVertical)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("fillAmount", &Image::fillAmount_);
}

FT_REGISTER_COMPONENT(Image);

}  // namespace ft
