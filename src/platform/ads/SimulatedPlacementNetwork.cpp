/*
 * Creates placement ads that load, show and report through handlers, with each ad call recorded in
 * the shared core. A show needs an earlier filled load and uses it up. Callbacks handed to the
 * core hold the ad weakly, and each event passes through one gate that checks disposal and the
 * registered object.
 */
#include "platform/ads/SimulatedPlacementNetwork.hpp"

#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

namespace ft::ads {

namespace {

class SimulatedPlacementAd : public PlacementAd,
                             public std::enable_shared_from_this<SimulatedPlacementAd> {
 public:
  SimulatedPlacementAd(std::weak_ptr<SimulatedAdCore> core, std::string placementId)
      : core_(std::move(core)), placementId_(std::move(placementId)) {}

  void Register(const GameObject& object) override {
    Record("Register", object.name);
    // Keeps a handle, resolved again at each delivery, so events stop once the object no longer
    // resolves.
    registeredObject_ = object.GetHandle();
  }
  void SetHandlers(PlacementHandlers handlers) override { handlers_ = std::move(handlers); }
  void Load() override {
    auto core = Record("Load", placementId_);
    // The call is recorded even on a disposed ad, but no load starts.
    if (!core || disposed_) return;
    core->StartLoad(Network::Placement, [self = weak_from_this()](bool filled) {
      auto ad = self.lock();
      if (!ad) return;
      ad->loaded_ = filled;
      if (filled)
        ad->Deliver(&PlacementHandlers::loaded);
      else
        ad->Deliver(&PlacementHandlers::failedToLoad, SimulatedPlacementNetwork::kNoFillError);
    });
  }
  void Show() override {
    auto core = Record("Show", placementId_);
    if (!core || disposed_ || !loaded_) return;
    const std::weak_ptr<SimulatedPlacementAd> self = weak_from_this();
    auto deliver = [self](auto handler) {
      return [self, handler] {
        if (auto ad = self.lock()) ad->Deliver(handler);
      };
    };
    // A closed ad's display goes away after the close.
    auto closed = [self] {
      if (auto ad = self.lock()) {
        ad->Deliver(&PlacementHandlers::closed);
        // Deliver checks again here, so if the closed handler disposes the ad, this second event
        // is dropped.
        ad->Deliver(&PlacementHandlers::activityDestroyed);
      }
    };
    if (!core->Present({"placement", closed, deliver(&PlacementHandlers::clicked),
                        deliver(&PlacementHandlers::activityDestroyed)}))
      return;
    // Cleared before the impression is raised: one filled load pays for one presentation, and
    // another Show needs a new Load. A refused presentation returned above with the load intact.
    loaded_ = false;
    core->Raise(deliver(&PlacementHandlers::impressionLogged));
  }
  void Dispose() override {
    Record("Dispose", placementId_);
    disposed_ = true;
  }

 private:
  std::shared_ptr<SimulatedAdCore> Record(const char* operation, const std::string& argument) {
    auto core = core_.lock();
    if (core) core->Record(Network::Placement, operation, argument);
    return core;
  }
  // Events reach the game only through a live registered object, and stop once disposed.
  template <class Handler, class... Args>
  void Deliver(Handler PlacementHandlers::*handler, const Args&... args) {
    if (disposed_ || !ResolveObject(registeredObject_)) return;
    // The handler may release the game's last reference to this ad, so a local one keeps it alive
    // until the call returns.
    const auto keepAlive = shared_from_this();
    // Called through a copy, so a handler that calls SetHandlers does not replace the function
    // being run.
    const Handler call = handlers_.*handler;
    if (call) call(args...);
  }

  std::weak_ptr<SimulatedAdCore> core_;
  std::string placementId_;
  Handle registeredObject_;
  PlacementHandlers handlers_;
  bool loaded_ = false;
  bool disposed_ = false;
};

}  // namespace

std::shared_ptr<PlacementAd> SimulatedPlacementNetwork::CreateInterstitial(
    const std::string& placementId) {
  core_->Record(Network::Placement, "CreateInterstitial", placementId);
  return std::make_shared<SimulatedPlacementAd>(core_, placementId);
}

}  // namespace ft::ads
