#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Handle.hpp"

namespace ft {
class Component;
}

namespace ft::ads {

enum class AdSize { FullWidthBanner, MediumRectangle };
enum class AdPosition { Top, BottomLeft };

// The ad request the game sends with every load; it always builds the default, empty one.
struct AdRequest {};

// What the banner network passes with its interstitial's opening event.
struct AdEventArgs {};

// A banner placed on the screen; shown only while it has loaded and is not hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // Loads an ad into the banner.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual AdSize Size() const = 0;
  virtual AdPosition Position() const = 0;
};

// A full-screen interstitial of the banner network.
class InterstitialAd {
 public:
  using OpenedHandler = std::function<void(InterstitialAd& sender, const AdEventArgs& args)>;
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Opens the ad on screen if it has loaded.
  virtual void Show() = 0;
  // Frees the ad; it loads, shows and raises nothing afterwards.
  virtual void Destroy() = 0;
  // Subscribes to the opening event; skipped once the owner component is removed.
  virtual void OnAdOpened(const Component& owner, OpenedHandler handler) = 0;
};

// The network of banners and interstitials addressed by ad unit identifiers.
class BannerNetwork {
 public:
  virtual ~BannerNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace ft::ads
