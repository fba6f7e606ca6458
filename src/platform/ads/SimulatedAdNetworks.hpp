#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineSystem.hpp"
#include "platform/ads/AdMode.hpp"
#include "platform/ads/AdNetworks.hpp"
#include "platform/ads/SimulatedAdCore.hpp"
#include "platform/ads/SimulatedBannerNetwork.hpp"
#include "platform/ads/SimulatedCachedInterstitialNetwork.hpp"
#include "platform/ads/SimulatedPlacementNetwork.hpp"
#include "platform/ads/SimulatedVideoNetwork.hpp"

namespace ft {
class Engine;
}

namespace ft::ads {

// The four networks simulated on this machine: loads answer after a latency, a full-screen ad
// holds the game until it closes (after its length, or when told), and every request is
// recorded. They write nothing to the game's log.
class SimulatedAdNetworks : public EngineSystem, public AdNetworks {
 public:
  SimulatedAdNetworks(Engine& engine, AdMode mode);

  // Installs the networks in an engine in a mode, or sets the mode of those it has.
  static SimulatedAdNetworks& Install(Engine& engine, AdMode mode);

  // Every network answers as the mode says; one network can be set apart afterwards.
  void SetMode(AdMode mode);
  void SetBehaviour(Network network, NetworkBehaviour behaviour);
  // How long a full-screen ad stays up, in real seconds.
  void SetAdSeconds(float seconds) { core_->adSeconds = seconds; }

  BannerNetwork& Banners() override { return banners_; }
  VideoNetwork& Videos() override { return videos_; }
  CachedInterstitialNetwork& CachedInterstitials() override { return cached_; }
  PlacementNetwork& Placements() override { return placements_; }

  void RealTimeUpdate(float realSeconds) override { core_->Update(realSeconds); }
  // A player's tap on the full-screen ad or on its close button.
  void OnUiEvent(const UiEvent& event) override;

  // Every request so far, as "network.Operation(argument)".
  const std::vector<std::string>& Calls() const { return core_->Calls(); }
  // Every full-screen ad that appeared: "banner", "video", "cached:LOCATION", "placement".
  const std::vector<std::string>& Shown() const { return core_->Shown(); }
  // The full-screen ad on screen, or an empty name.
  std::string Showing() const;
  // Real seconds until that ad closes by itself (its countdown); 0 when none is showing.
  float ShowingRemainingSeconds() const { return core_->ShowingRemainingSeconds(); }
  // What a player does to a full-screen ad: close it, tap it; or the system takes it away.
  void CloseShownAd() { core_->CloseShown(); }
  void ClickShownAd() { core_->ClickShown(); }
  void EndShownActivity() { core_->EndShownActivity(); }
  // Banners the game holds; the view draws those visible and loaded.
  std::vector<std::shared_ptr<BannerView>> LiveBanners() const { return banners_.LiveBanners(); }
  bool IsCached(const std::string& location) const { return cached_.IsCached(location); }

 private:
  std::shared_ptr<SimulatedAdCore> core_;
  SimulatedBannerNetwork banners_;
  SimulatedVideoNetwork videos_;
  SimulatedCachedInterstitialNetwork cached_;
  SimulatedPlacementNetwork placements_;
};

}  // namespace ft::ads
