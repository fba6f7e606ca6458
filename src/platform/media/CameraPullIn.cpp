#include "platform/media/CameraPullIn.hpp"

#include "platform/GameObject.hpp"
#include "platform/physics/Physics.hpp"

namespace ft {

void CameraPullIn::Awake() {
  authored_ = transform().localPosition;
}

void CameraPullIn::LateUpdate() {
  const GameObject* parent = gameObject().Parent();
  if (!parent) return;
  const Transform& rider = parent->transform();
  const Vec3 head = rider.Position() + kWorldUp * headHeight;
  transform().SetPosition(physics::ClearSight(head, rider.TransformPoint(authored_), radius));
}

void CameraPullIn::Bind(Binder<CameraPullIn>& b) {
  b.Field("headHeight", &CameraPullIn::headHeight).Field("radius", &CameraPullIn::radius);
}
FT_REGISTER_COMPONENT(CameraPullIn);

}  // namespace ft
