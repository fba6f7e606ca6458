#include "actors/Carrigger.hpp"

#include "actors/CarInteraction.hpp"
#include "platform/Engine.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/MiniMap.hpp"
#include "services/TriggerScript.hpp"

void Carrigger::Update() {
  // Shows the get-out-of-car button as soon as the car may be left; hiding is the physics step's.
  if (CarInteraction::MayLeaveCar(*GM)) GM->CarOut->gameObject().SetActive(true);
}

void Carrigger::ReachMarker(ft::GameObject& marker) {
  LevelServices& gm = *GM;
  // Markers are met by their tags while driving; one without its effect has nothing to stop.
  if (auto* effect = marker.Get<ft::ParticleSystem>()) effect->Stop();
  Get<ft::Rigidbody>()->SetConstraints(ft::Rigidbody::kFreezeAll);
  gm.HideGameGUI();
  gm.Player->SetActive(true);
}

void Carrigger::OnTriggerEnter(ft::Collider& other) {
  LevelServices& gm = *GM;
  ft::GameObject& entered = other.gameObject();
  if (entered.CompareTag("Parti1")) {
    gm.FadeImage->SetActive(true);
    ReachMarker(entered);
    gm.MiniMap->Get<ft::MiniMap>()->SetTarget(gm.Player.Get());
    gm.Invoke("FadeImageFalse", 1.0f);
    gm.Get<TriggerScript>()->StayinParking();
  }
  if (entered.CompareTag("Parti2")) {
    gm.FadeImage->SetActive(true);
    if (NextParticle) NextParticle->SetActive(true);
    ReachMarker(entered);
    gm.Joystick->SetActive(true);
    gm.TrackPad->SetActive(true);
    gm.MiniMap->Get<ft::MiniMap>()->SetTarget(gm.Player.Get());
    gm.Invoke("FadeImageFalse", 1.0f);
    GetEngine().Destroy(entered);
  }
}

void Carrigger::Bind(ft::Binder<Carrigger>& b) {
  b.Field("GM", &Carrigger::GM)
      .Required()
      .Field("NextParticle", &Carrigger::NextParticle)
      .NeedsBeside<ft::Rigidbody>();
}
FT_REGISTER_COMPONENT(Carrigger);
