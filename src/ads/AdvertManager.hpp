#pragma once
#include <memory>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/ads/BannerNetwork.hpp"

class PlacementInterstitial;

// The single persistent ad manager: initialises the four networks when it wakes, requests the
// first ads and offers one operation per ad moment, each trying the networks in its own order.
class AdvertManager : public ft::Component {
 public:
  // The world's registered manager, or null before the first one woke there.
  static AdvertManager* Instance(ft::World& world);

  // Shown and hidden by the level selector and the level's outcome.
  std::shared_ptr<ft::ads::BannerView> bannerView;
  std::shared_ptr<ft::ads::BannerView> SuccessBannerView;

  void Awake() override;

  void AdsInitialization();
  void RequestBanner();
  void RequestSuccessBanner();
  void RequestInterstitial();
  void HandleOnAdOpened(ft::ads::InterstitialAd& sender, const ft::ads::AdEventArgs& args);

  void MenuStart();
  void MenuExit();
  void Home();
  void Restart();
  void StartInstuctions();
  void StartInstuctions1();
  void Combo1();
  void Combo2();
  void Combo3();
  void Combo4();
  void Combo5();
  void RateUs();

  static void Bind(ft::Binder<AdvertManager>& b);

 private:
  // Each returns whether its network qualified and was asked to show.
  bool ShowBannerInterstitial();
  bool ShowVideo();
  void ShowCached(const char* location);
  PlacementInterstitial& Placement() const;
  std::shared_ptr<ft::ads::InterstitialAd> interstitialAd;
};
