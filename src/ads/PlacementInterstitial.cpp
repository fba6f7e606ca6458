/*
 * Loads one placement ad and tracks through callbacks whether it can be shown. The loaded callback
 * raises isLoaded, the show path lowers it, and closing disposes of the ad. Until LoadInterstitial
 * has run and its callback has fired, shows go to the cached network.
 */
#include "ads/PlacementInterstitial.hpp"

#include "ads/AdsUnits.hpp"
#include "platform/Log.hpp"
#include "platform/ads/AdNetworks.hpp"

void PlacementInterstitial::LoadInterstitial() {
  interstitialAd =
      ft::ads::Networks(GetEngine()).Placements().CreateInterstitial(AdsUnits::PLACEMENT_ADS_ID);
  interstitialAd->Register(gameObject());
  ft::ads::PlacementHandlers handlers;
  handlers.loaded = [this] {
    ft::Log("Interstitial ad loaded.");
    isLoaded = true;
    didClose = false;
  };
  // Leaves isLoaded alone, so after a failed first load the shows keep taking the fallback.
  handlers.failedToLoad = [](const std::string& error) {
    ft::Log("Interstitial ad failed to load with error: " + error);
  };
  handlers.impressionLogged = [] { ft::Log("Interstitial ad logged impression."); };
  handlers.clicked = [] { ft::Log("Interstitial ad clicked."); };
  handlers.closed = [this] {
    ft::Log("Interstitial ad did close.");
    didClose = true;
    interstitialAd->Dispose();
  };
  handlers.activityDestroyed = [this] {
    // After a normal close there is nothing to report; didClose tells the two endings apart.
    if (didClose) return;
    ft::Log("Interstitial activity destroyed without being closed first.");
    ft::Log("Game should resume.");
  };
  // The handlers are attached before Load starts, so an early result still reaches them.
  interstitialAd->SetHandlers(std::move(handlers));
  interstitialAd->Load();
}

void PlacementInterstitial::ShowInterstitial() {
  ShowOr(ft::ads::kHomeScreenLocation);
}

void PlacementInterstitial::ShowInterstitial2() {
  ShowOr(ft::ads::kDefaultLocation);
}

void PlacementInterstitial::ShowOr(const char* fallbackLocation) {
  if (isLoaded) {
    interstitialAd->Show();
    // Lowered at once, so a second call takes the fallback instead of showing the same ad again.
    isLoaded = false;
    return;
  }
  ft::ads::Networks(GetEngine()).CachedInterstitials().ShowInterstitial(fallbackLocation);
}

void PlacementInterstitial::OnDestroy() {
  // The pointer is null when LoadInterstitial never ran.
  if (interstitialAd) interstitialAd->Dispose();
  ft::Log("InterstitialAdTest was destroyed!");
}

void PlacementInterstitial::Bind(ft::Binder<PlacementInterstitial>& b) {
  b.Field("isLoaded", &PlacementInterstitial::isLoaded)
      .Field("didClose", &PlacementInterstitial::didClose)
      .Operation("LoadInterstitial", &PlacementInterstitial::LoadInterstitial)
      .Operation("ShowInterstitial", &PlacementInterstitial::ShowInterstitial)
      .Operation("ShowInterstitial2", &PlacementInterstitial::ShowInterstitial2);
}
FT_REGISTER_COMPONENT(PlacementInterstitial);
