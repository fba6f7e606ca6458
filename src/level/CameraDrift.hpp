#pragma once
#include "platform/Component.hpp"

// A slow authored camera move for an opening shot: drifts and turns while its object is active,
// in game time, so it stands still while the level is held.
class CameraDrift : public ft::Component {
 public:
  ft::Vec3 velocity{0.0f};  // world units per second
  float turnSpeed = 0.0f;   // degrees per second about the camera's own up axis

  void Update() override;

  static void Bind(ft::Binder<CameraDrift>& b);
};
