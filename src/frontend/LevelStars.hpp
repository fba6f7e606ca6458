#pragma once
#include <string>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"

// Marks the finished levels of the selector: every level below the highest unlocked one
// ("SavedLevel") shows the star child of its button, so finished, open and locked levels look
// different at a glance.
class LevelStars : public ft::Component {
 public:
  ft::ObjectRef levelCanvas;
  std::string starName = "Star";

  void Start() override;
  static void Bind(ft::Binder<LevelStars>& b);
};
