#pragma once
#include "platform/Component.hpp"

namespace ft {

// A viewpoint. The view shows the active, enabled camera of highest priority (the success and
// cut-scene cameras are authored above the main camera).
class Camera : public Component {
 public:
  std::int32_t priority = 0;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 600.0f;

  // The camera the view shows now in a world, or null.
  static Camera* Active(const World& world);

  static void Bind(Binder<Camera>& b);
};

}  // namespace ft
