#include "platform/media/CameraTurn.hpp"

#include "platform/Engine.hpp"

namespace ft {

void CameraTurn::Update() {
  const float drag = GetEngine().GetInput().GetAxis(axis);
  // Held still while the game is paused, as every movement is.
  if (drag != 0.0f && GetEngine().TimeScale() > 0.0f) transform().RotateY(drag * degreesPerUnit);
}

void CameraTurn::Bind(Binder<CameraTurn>& b) {
  b.Field("axis", &CameraTurn::axis).Field("degreesPerUnit", &CameraTurn::degreesPerUnit);
}
FT_REGISTER_COMPONENT(CameraTurn);

}  // namespace ft
