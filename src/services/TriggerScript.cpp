/*
 * Starts the level-success sequence when the player enters the trigger or when another script
 * calls StayinParking. Start looks the controller up once, and the later steps run on it by name.
 */
#include "services/TriggerScript.hpp"

#include "platform/Engine.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/Collider.hpp"

void TriggerScript::Start() {
  GM = GetEngine().GetWorld().FindFirst<LevelServices>();
}

void TriggerScript::OnTriggerEnter(ft::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  StayinParking();
  GM->HideGameGUI();
  GM->CarCanvas->SetEnabled(false);
  Get<ft::ParticleSystem>()->Stop();
}

void TriggerScript::StayinParking() {
  GM->OnSuccessCam();
  // Each delay counts from this call: ShowSuccessBox at 3 s, LevelComplete at 4 s, OffSuccessCam
  // at 6 s.
  GM->Invoke("LevelComplete", 4.0f);
  GM->Invoke("OffSuccessCam", 6.0f);
  GM->Invoke("ShowSuccessBox", 3.0f);
}

void TriggerScript::Bind(ft::Binder<TriggerScript>& b) {
  b.Field("success", &TriggerScript::success)
      .Operation("StayinParking", &TriggerScript::StayinParking);
}
FT_REGISTER_COMPONENT(TriggerScript);
