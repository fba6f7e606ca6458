#pragma once
#include "level/GameManager.hpp"
#include "platform/Component.hpp"
#include "platform/ui/Image.hpp"

// A destination trigger reached on foot or by car.
class FadeSuccess : public ft::Component {
 public:
  ft::Ref<GameManager> GM;
  ft::Ref<ft::Image> FadeSuccessImage;

  void OnTriggerEnter(ft::Collider& other) override;
  void OnFadeImage();

  static void Bind(ft::Binder<FadeSuccess>& b);
};
