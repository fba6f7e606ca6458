#pragma once
#include <memory>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/ads/PlacementNetwork.hpp"

// Drives the placement network's one interstitial on the ad manager's object: loads it once,
// shows it once, and hands every later show to the cached interstitial network.
class PlacementInterstitial : public ft::Component {
 public:
  std::shared_ptr<ft::ads::PlacementAd> interstitialAd;
  bool isLoaded = false;
  bool didClose = false;

  void LoadInterstitial();
  // Falls back to the cached interstitial network at the home-screen location.
  void ShowInterstitial();
  // Falls back to the cached interstitial network at the default location.
  void ShowInterstitial2();
  void OnDestroy() override;

  static void Bind(ft::Binder<PlacementInterstitial>& b);

 private:
  void ShowOr(const char* fallbackLocation);
};
