/*
 * Simulates banners and interstitials on top of the shared core, which records their requests,
 * times their loads and delivers their events. The ads hold the core weakly, and the callbacks
 * they leave in it hold the ads weakly, so neither keeps the other alive and a late answer for a
 * released ad does nothing. A banner only tracks whether it is loaded and visible, while an
 * interstitial also takes the core's single full-screen place when shown.
 */
#include "platform/ads/SimulatedBannerNetwork.hpp"

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace ft::ads {

namespace {

const char* SizeName(AdSize size) {
  return size == AdSize::FullWidthBanner ? "FullWidthBanner" : "MediumRectangle";
}
const char* PositionName(AdPosition position) {
  return position == AdPosition::Top ? "Top" : "BottomLeft";
}

class SimulatedBanner : public BannerView, public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(std::weak_ptr<SimulatedAdCore> core, std::string unitId, AdSize size,
                  AdPosition position)
      : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

  void LoadAd(const AdRequest&) override {
    auto core = core_.lock();
    if (!core) return;
    core->Record(Network::Banner, "LoadBanner", unitId_);
    core->StartLoad(Network::Banner, [self = weak_from_this()](bool filled) {
      // Once filled, a banner stays loaded: a later load that fails does not clear the flag.
      if (auto banner = self.lock()) banner->loaded_ = banner->loaded_ || filled;
    });
  }
  void Show() override { Request("ShowBanner", true); }
  void Hide() override { Request("HideBanner", false); }
  bool IsVisible() const override { return visible_; }
  bool IsLoaded() const override { return loaded_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }

 private:
  void Request(const char* operation, bool visible) {
    // Visibility is independent of loading, so a banner hidden before its ad arrives stays hidden
    // when it fills. The flag changes even when the core is gone and nothing can be recorded.
    if (auto core = core_.lock()) core->Record(Network::Banner, operation, unitId_);
    visible_ = visible;
  }

  std::weak_ptr<SimulatedAdCore> core_;
  std::string unitId_;
  AdSize size_ = AdSize::FullWidthBanner;
  AdPosition position_ = AdPosition::Top;
  bool loaded_ = false;
  bool visible_ = true;  // a new banner shows itself once loaded, as the network's do
};

class SimulatedInterstitial : public InterstitialAd,
                              public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  SimulatedInterstitial(std::weak_ptr<SimulatedAdCore> core, std::string unitId)
      : core_(std::move(core)), unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest&) override {
    auto core = core_.lock();
    if (!core || destroyed_) return;
    core->Record(Network::Banner, "LoadInterstitial", unitId_);
    core->StartLoad(Network::Banner, [self = weak_from_this()](bool filled) {
      // An answer that arrives after Destroy is ignored, so a pending load cannot make the ad
      // ready again.
      if (auto ad = self.lock(); ad && !ad->destroyed_) ad->loaded_ = ad->loaded_ || filled;
    });
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    auto core = core_.lock();
    if (!core) return;
    // Recorded before the checks, so the list of calls also shows requests that put nothing on
    // screen.
    core->Record(Network::Banner, "ShowInterstitial", unitId_);
    // When another ad has the screen, Present refuses and this one stays loaded for a later Show.
    if (!IsLoaded() || !core->Present({"banner", {}, {}, {}})) return;
    // One fill pays for one showing; the next Show needs another load to fill.
    loaded_ = false;
    // Queued rather than called here, so the handlers run in a later step of the core and not
    // inside the game's own call to Show.
    core->Raise([self = weak_from_this()] {
      if (auto ad = self.lock()) ad->RaiseOpened();
    });
  }
  void Destroy() override {
    if (auto core = core_.lock()) core->Record(Network::Banner, "DestroyInterstitial", unitId_);
    destroyed_ = true;
    loaded_ = false;
  }
  void OnAdOpened(const Component& owner, OpenedHandler handler) override {
    // The owner is kept as a handle, not a pointer, so it can be checked again when the event is
    // delivered.
    openedHandlers_.push_back({owner.GetHandle(), std::move(handler)});
  }

 private:
  void RaiseOpened() {
    // Handlers may destroy this ad and replace the game's hold on it: keep it alive meanwhile.
    const auto keepAlive = shared_from_this();
    // Iterates over a copy, since a handler may subscribe again and grow openedHandlers_; the new
    // handler is first called at the next opening.
    const auto handlers = openedHandlers_;
    // Each owner is resolved just before its own handler, so one that an earlier handler caused to
    // be freed is skipped.
    for (const auto& [owner, handler] : handlers)
      if (ResolveComponent(owner)) handler(*this, AdEventArgs{});
  }

  struct Subscription {
    Handle owner;
    OpenedHandler handler;
  };
  std::weak_ptr<SimulatedAdCore> core_;
  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
  std::vector<Subscription> openedHandlers_;
};

}  // namespace

void SimulatedBannerNetwork::Initialize(const std::string& appId) {
  core_->Record(Network::Banner, "Initialize", appId);
}

std::shared_ptr<BannerView> SimulatedBannerNetwork::CreateBanner(const std::string& adUnitId,
                                                                 AdSize size, AdPosition position) {
  core_->Record(Network::Banner, "CreateBanner",
                adUnitId + " " + SizeName(size) + " " + PositionName(position));
  auto banner = std::make_shared<SimulatedBanner>(core_, adUnitId, size, position);
  // Entries of released banners are dropped only here, so the list may hold expired ones between
  // creations.
  std::erase_if(banners_, [](const auto& b) { return b.expired(); });
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> SimulatedBannerNetwork::CreateInterstitial(
    const std::string& adUnitId) {
  core_->Record(Network::Banner, "CreateInterstitial", adUnitId);
  return std::make_shared<SimulatedInterstitial>(core_, adUnitId);
}

std::vector<std::shared_ptr<BannerView>> SimulatedBannerNetwork::LiveBanners() const {
  std::vector<std::shared_ptr<BannerView>> live;
  // Locking skips banners the game has released; the returned pointers keep the rest alive while
  // the caller uses them.
  for (const auto& weak : banners_)
    if (auto banner = weak.lock()) live.push_back(std::move(banner));
  return live;
}

}  // namespace ft::ads
