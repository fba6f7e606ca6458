#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/ads/CachedInterstitialNetwork.hpp"
#include "platform/ads/SimulatedAdCore.hpp"

namespace ft::ads {

// Caches one interstitial per location. A show with nothing cached shows nothing and starts
// caching that location; after each show the location caches its next ad by itself.
class SimulatedCachedInterstitialNetwork : public CachedInterstitialNetwork {
 public:
  explicit SimulatedCachedInterstitialNetwork(std::shared_ptr<SimulatedAdCore> core)
      : core_(std::move(core)) {}

  void CacheInterstitial(const std::string& location) override;
  void ShowInterstitial(const std::string& location) override;
  bool IsCached(const std::string& location) const { return state_->cached.contains(location); }

 private:
  struct State {
    std::set<std::string> cached;
    std::set<std::string> caching;
  };
  void StartCaching(const std::string& location);

  std::shared_ptr<SimulatedAdCore> core_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ft::ads
