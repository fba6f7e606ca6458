/*
 * Moves and turns its object by rates multiplied by the frame's time, so the speed does not depend
 * on frame rate.
 */
#include "level/CameraDrift.hpp"

#include "platform/Engine.hpp"

void CameraDrift::Update() {
  const float dt = GetEngine().DeltaTime();
  transform().Translate(velocity * dt);
  transform().RotateY(turnSpeed * dt);
}

void CameraDrift::Bind(ft::Binder<CameraDrift>& b) {
  b.Field("velocity", &CameraDrift::velocity).Field("turnSpeed", &CameraDrift::turnSpeed);
}
FT_REGISTER_COMPONENT(CameraDrift);
