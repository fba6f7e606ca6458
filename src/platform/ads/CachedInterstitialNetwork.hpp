#pragma once
#include <string>

namespace ft::ads {

// The locations the game names to the cached interstitial network.
inline constexpr const char* kDefaultLocation = "Default";
inline constexpr const char* kHomeScreenLocation = "Home Screen";

// Interstitials that the network caches and shows at named locations. The game never asks
// whether one is cached; a show with nothing cached is the network's business.
class CachedInterstitialNetwork {
 public:
  virtual ~CachedInterstitialNetwork() = default;
  virtual void CacheInterstitial(const std::string& location) = 0;
  virtual void ShowInterstitial(const std::string& location) = 0;
};

}  // namespace ft::ads
