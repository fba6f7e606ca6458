/*
 * Keeps a cache of one interstitial per location, with set membership showing whether an ad is
 * cached or on its way.
 */
#include "platform/ads/SimulatedCachedInterstitialNetwork.hpp"

namespace ft::ads {

void SimulatedCachedInterstitialNetwork::CacheInterstitial(const std::string& location) {
  core_->Record(Network::Cached, "CacheInterstitial", location);
  StartCaching(location);
}

void SimulatedCachedInterstitialNetwork::ShowInterstitial(const std::string& location) {
  core_->Record(Network::Cached, "ShowInterstitial", location);
  if (!state_->cached.contains(location)) {
    StartCaching(location);
    return;
  }
  // A refused presentation returns before the erase, so the cached ad stays for a later show.
  if (!core_->Present({"cached:" + location, {}, {}, {}})) return;
  state_->cached.erase(location);
  StartCaching(location);
}

void SimulatedCachedInterstitialNetwork::StartCaching(const std::string& location) {
  if (state_->cached.contains(location) || state_->caching.contains(location)) return;
  state_->caching.insert(location);
  // The callback holds the state weakly, so a load ending after the network is gone does nothing.
  // An unfilled load leaves the location in neither set, so it can be requested again.
  core_->StartLoad(Network::Cached, [state = std::weak_ptr<State>(state_), location](bool filled) {
    auto s = state.lock();
    if (!s) return;
    s->caching.erase(location);
    if (filled) s->cached.insert(location);
  });
}

}  // namespace ft::ads
