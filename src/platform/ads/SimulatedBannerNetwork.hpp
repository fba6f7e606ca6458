#pragma once
#include <memory>
#include <vector>

#include "platform/ads/BannerNetwork.hpp"
#include "platform/ads/SimulatedAdCore.hpp"

namespace ft::ads {

// Banners and interstitials that fill as the banner network's behaviour says.
class SimulatedBannerNetwork : public BannerNetwork {
 public:
  explicit SimulatedBannerNetwork(std::shared_ptr<SimulatedAdCore> core) : core_(std::move(core)) {}

  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

  // Banners still held by the game, in creation order (the view draws the visible ones).
  std::vector<std::shared_ptr<BannerView>> LiveBanners() const;

 private:
  std::shared_ptr<SimulatedAdCore> core_;
  std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace ft::ads
