#pragma once
#include <memory>

#include "platform/ads/PlacementNetwork.hpp"
#include "platform/ads/SimulatedAdCore.hpp"

namespace ft::ads {

// Placement interstitials that fill or fail as the placement network's behaviour says and
// report through the object they are registered with.
class SimulatedPlacementNetwork : public PlacementNetwork {
 public:
  explicit SimulatedPlacementNetwork(std::shared_ptr<SimulatedAdCore> core)
      : core_(std::move(core)) {}

  std::shared_ptr<PlacementAd> CreateInterstitial(const std::string& placementId) override;

  // The error text a failing load reports.
  static constexpr const char* kNoFillError = "No fill";

 private:
  std::shared_ptr<SimulatedAdCore> core_;
};

}  // namespace ft::ads
