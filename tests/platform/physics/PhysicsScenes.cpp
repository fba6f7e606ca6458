/*
 * Supplies the components and scene text that the physics tests share: a probe that logs trigger
 * events, a walker that moves its controller each frame, and a ground slab. The probe writes
 * labelled strings to the common event log, and CountEvents finds them again by their prefix, so
 * both must keep the same format.
 */
#include "PhysicsScenes.hpp"

#include <algorithm>

namespace fttest {

void TriggerProbe::Note(const std::string& hook, ft::Collider& other) {
  Record(label, hook + ":" + other.gameObject().name + "/" + other.Type().name);
}

void TriggerProbe::OnTriggerEnter(ft::Collider& other) {
  // Logged before the other object is switched off or destroyed, so its name is read while it is
  // still untouched.
  Note("Enter", other);
  if (deactivateOther) other.gameObject().SetActive(false);
  if (destroyOther) GetEngine().Destroy(other.gameObject());
}

void TriggerProbe::OnTriggerStay(ft::Collider& other) {
  Note("Stay", other);
}
void TriggerProbe::OnTriggerExit(ft::Collider& other) {
  Note("Exit", other);
}

void TriggerProbe::Bind(ft::Binder<TriggerProbe>& b) {
  b.Field("label", &TriggerProbe::label)
      .Field("deactivateOther", &TriggerProbe::deactivateOther)
      .Field("destroyOther", &TriggerProbe::destroyOther);
}
FT_REGISTER_COMPONENT(TriggerProbe);

void Walker::Update() {
  const float dt = GetEngine().DeltaTime();
  if (auto* controller = Get<ft::CharacterController>())
    controller->Move((velocity + ft::Vec3{0.0f, -2.0f, 0.0f}) * dt);
}

void Walker::Bind(ft::Binder<Walker>& b) {
  b.Field("velocity", &Walker::velocity);
}
FT_REGISTER_COMPONENT(Walker);

int CountEvents(const std::string& label, const std::string& hook) {
  const std::string prefix = label + ":" + hook + ":";
  // rfind with position 0 matches only at the start, and the colon closing the prefix keeps "gate"
  // from counting events of "gate2".
  return static_cast<int>(
      std::count_if(Events().begin(), Events().end(),
                    [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

std::string GroundObject(float halfSize) {
  const std::string size = std::to_string(2.0f * halfSize);
  return R"({"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[)" +
         size + ",1," + size + "]}]}";
}

}  // namespace fttest
