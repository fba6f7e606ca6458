#pragma once
#include "platform/Component.hpp"

// A temporary object that removes itself a fixed time after it first comes to life.
class DestroyItSelf : public ft::Component {
 public:
  float Time = 3.0f;

  void Awake() override;

  static void Bind(ft::Binder<DestroyItSelf>& b);
};
