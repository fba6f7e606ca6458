#pragma once
#include "platform/Component.hpp"

namespace ft {

// A root of widgets drawn over the 3D view; disabling the component hides it and its widgets.
class Canvas : public Component {
 public:
  std::int32_t sortingOrder = 0;  // higher draws on top
  static void Bind(Binder<Canvas>& b);
};

// Makes the widgets below it pressable or not, and fades them.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  float alpha = 1.0f;
  static void Bind(Binder<CanvasGroup>& b);
};

}  // namespace ft
