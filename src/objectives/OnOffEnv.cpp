/*
 * Raises one door flag on the parent's Animator when the Player enters, switches the scenery
 * lists, and lowers the flags 4 s later through DoorPosition.
 */
#include "objectives/OnOffEnv.hpp"

#include "platform/Engine.hpp"
#include "platform/media/Animator.hpp"
#include "platform/physics/Collider.hpp"

namespace {
constexpr float kDoorHoldSeconds = 4.0f;
ft::Animator& DoorAnimator(const ft::GameObject& self) {
  return *self.Parent()->Get<ft::Animator>();
}
}  // namespace

void OnOffEnv::OnTriggerEnter(ft::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  DoorAnimator(gameObject()).SetBool(OpenDoor ? "Open" : "Close", true);
  // On runs before off, so an object in both lists ends inactive.
  for (const ft::ObjectRef& item : OnObject) item->SetActive(true);
  for (const ft::ObjectRef& item : OffObject) item->SetActive(false);
  Invoke("DoorPosition", kDoorHoldSeconds);
}

// Clears both flags, so it need not know which one OpenDoor chose.
void OnOffEnv::DoorPosition() {
  ft::Animator& door = DoorAnimator(gameObject());
  door.SetBool("Open", false);
  door.SetBool("Close", false);
}

void OnOffEnv::Bind(ft::Binder<OnOffEnv>& b) {
  b.Field("OnObject", &OnOffEnv::OnObject)
      .Field("OffObject", &OnOffEnv::OffObject)
      .Field("OpenDoor", &OnOffEnv::OpenDoor)
      .Operation("DoorPosition", &OnOffEnv::DoorPosition);
}
FT_REGISTER_COMPONENT(OnOffEnv);
