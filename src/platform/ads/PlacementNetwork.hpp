#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ft {
class GameObject;
}

namespace ft::ads {

// What the placement network reports about its interstitial.
struct PlacementHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> impressionLogged;
  std::function<void()> clicked;
  std::function<void()> closed;
  std::function<void()> activityDestroyed;
};

// The placement network's interstitial. Events reach the game through the scene object it is
// registered with, and stop once that object is removed.
class PlacementAd {
 public:
  virtual ~PlacementAd() = default;
  virtual void Register(const GameObject& object) = 0;
  virtual void SetHandlers(PlacementHandlers handlers) = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  // Frees the ad; it raises nothing afterwards.
  virtual void Dispose() = 0;
};

class PlacementNetwork {
 public:
  virtual ~PlacementNetwork() = default;
  virtual std::shared_ptr<PlacementAd> CreateInterstitial(const std::string& placementId) = 0;
};

}  // namespace ft::ads
