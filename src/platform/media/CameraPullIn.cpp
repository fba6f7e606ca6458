#include "platform/media/CameraPullIn.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace ft {

namespace {
// Pulled in closer than this to the head, it keeps looking ahead over it: turned to the
// player's middle from there it would see only the inside of a head.
constexpr float kNearMetres = 2.0f;
}  // namespace

void CameraPullIn::Awake() {
  authored_ = transform().LocalPosition();
  authoredRotation_ = transform().LocalRotation();
}

void CameraPullIn::LateUpdate() {
  const GameObject* parent = gameObject().Parent();
  if (!parent) return;
  const Transform& rider = parent->transform();
  const Vec3 head = rider.Position() + kWorldUp * headHeight;
  const Vec3 wanted = rider.TransformPoint(authored_);
  Engine& engine = GetEngine();
  const Vec3 clear = sight_.Place(engine, head, wanted, {radius, maxRise}, engine.DeltaTime());
  Transform& camera = transform();
  camera.SetPosition(clear);
  const Quat view = rider.Rotation() * authoredRotation_;
  if (glm::distance(clear, wanted) < 1e-3f || glm::distance(clear, head) < kNearMetres) {
    camera.SetRotation(view);
    return;
  }
  // The authored view's centre, as far ahead of its place as the head is.
  camera.LookAt(wanted + view * kForward * glm::distance(head, wanted));
}

void CameraPullIn::Bind(Binder<CameraPullIn>& b) {
  b.Field("headHeight", &CameraPullIn::headHeight)
      .Field("radius", &CameraPullIn::radius)
      .Field("maxRise", &CameraPullIn::maxRise);
}
FT_REGISTER_COMPONENT(CameraPullIn);

}  // namespace ft
