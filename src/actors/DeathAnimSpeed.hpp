#pragma once
#include "platform/Component.hpp"

// A scorpion's death body: the death clip runs slowly, then the body goes.
class DeathAnimSpeed : public ft::Component {
 public:
  float destroytime = 0.0f;

  void OnEnable() override;

  static void Bind(ft::Binder<DeathAnimSpeed>& b);
};
