#pragma once
#include <string>

#include "platform/Component.hpp"

namespace ft {

// A picture (by name; the view draws it) with a colour and, for filled images, a fill amount.
class Image : public Component {
 public:
  std::string sprite;  // picture name: "level3", "lock3", "button"
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool filled = false;        // a filled image shows fillAmount of itself
  bool fillVertical = false;  // fills bottom to top rather than left to right
  bool raycastTarget = true;

  float FillAmount() const { return fillAmount_; }
  // Stores the fill amount kept within 0..1.
  void SetFillAmount(float amount);

  // The authored amount goes through the same clamp.
  void Awake() override { SetFillAmount(fillAmount_); }

  static void Bind(Binder<Image>& b);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace ft
