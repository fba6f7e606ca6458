#pragma once
#include "platform/ads/BannerNetwork.hpp"
#include "platform/ads/CachedInterstitialNetwork.hpp"
#include "platform/ads/PlacementNetwork.hpp"
#include "platform/ads/VideoNetwork.hpp"

namespace ft {
class Engine;
}

namespace ft::ads {

// The four ad networks the game reaches, as the engine holds them.
class AdNetworks {
 public:
  virtual ~AdNetworks() = default;
  virtual BannerNetwork& Banners() = 0;
  virtual VideoNetwork& Videos() = 0;
  virtual CachedInterstitialNetwork& CachedInterstitials() = 0;
  virtual PlacementNetwork& Placements() = 0;
};

// The networks installed in an engine; an engine without any gets simulated networks that never
// fill, so a run that did not choose ads shows none.
AdNetworks& Networks(Engine& engine);

}  // namespace ft::ads
