/*
 * Picks the enabled camera of highest priority from all those in a world.
 */
#include "platform/media/Camera.hpp"

#include "platform/World.hpp"

namespace ft {

Camera* Camera::Active(const World& world) {
  Camera* best = nullptr;
  // The comparison is strict, so among equal priorities the first one found wins.
  for (Camera* c : world.FindAll<Camera>())
    if (c->IsEnabled() && (!best || c->priority > best->priority)) best = c;
  return best;
}

void Camera::Bind(Binder<Camera>& b) {
  b.Field("priority", &Camera::priority)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
}
FT_REGISTER_COMPONENT(Camera);

}  // namespace ft
