/*
 * Joins the four simulated networks to one shared core, so modes, requests and the player's taps
 * all act on the same state. Networks returns what the engine has installed, and otherwise
 * installs simulated networks in the mode that never fills.
 */
#include "platform/ads/SimulatedAdNetworks.hpp"

#include "platform/Engine.hpp"

namespace ft::ads {

SimulatedAdNetworks::SimulatedAdNetworks(Engine& engine, AdMode mode)
    : core_(std::make_shared<SimulatedAdCore>(engine)),
      banners_(core_),
      videos_(core_),
      cached_(core_),
      placements_(core_) {
  SetMode(mode);
}

SimulatedAdNetworks& SimulatedAdNetworks::Install(Engine& engine, AdMode mode) {
  // Networks already installed are kept and only change mode, so their recorded calls and any ad
  // on screen stay.
  if (auto* installed = engine.FindSystem<SimulatedAdNetworks>()) {
    installed->SetMode(mode);
    return *installed;
  }
  return engine.AddSystem(std::make_unique<SimulatedAdNetworks>(engine, mode));
}

void SimulatedAdNetworks::SetMode(AdMode mode) {
  for (Network network : {Network::Banner, Network::Video, Network::Cached, Network::Placement})
    SetBehaviour(network, BehaviourFor(mode));
}

void SimulatedAdNetworks::SetBehaviour(Network network, NetworkBehaviour behaviour) {
  // Affects later loads only: StartLoad copies the latency and outcome into the timer when a load
  // begins.
  core_->Behaviour(network) = behaviour;
}

std::string SimulatedAdNetworks::Showing() const {
  return core_->Showing() ? core_->Showing()->name : std::string();
}

void SimulatedAdNetworks::OnUiEvent(const UiEvent& event) {
  if (event.kind == UiEvent::Kind::CloseAd) CloseShownAd();
  if (event.kind == UiEvent::Kind::ClickAd) ClickShownAd();
}

AdNetworks& Networks(Engine& engine) {
  if (auto* installed = engine.FindSystem<AdNetworks>()) return *installed;
  return SimulatedAdNetworks::Install(engine, AdMode::None);
}

}  // namespace ft::ads
