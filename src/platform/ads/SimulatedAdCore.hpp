#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdMode.hpp"

namespace ft {
class Engine;
}

namespace ft::ads {

enum class Network { Banner, Video, Cached, Placement };

// How one simulated network answers a load: it fills, never answers, or fails, after a latency.
struct NetworkBehaviour {
  enum class Fill { Loads, Never, Fails };
  Fill fill = Fill::Loads;
  float latencySeconds = 0.5f;
};

// The behaviour a run mode gives every network.
NetworkBehaviour BehaviourFor(AdMode mode);

// What the simulated networks share: their answers, the record of every request, pending loads
// and events, and the one full-screen ad on screen, which holds the engine until it closes.
// Everything counts down in real time, also while the game is held.
class SimulatedAdCore {
 public:
  static constexpr float kDefaultAdSeconds = 5.0f;

  explicit SimulatedAdCore(Engine& engine) : engine_(engine) {}
  SimulatedAdCore(const SimulatedAdCore&) = delete;
  SimulatedAdCore& operator=(const SimulatedAdCore&) = delete;

  NetworkBehaviour& Behaviour(Network network) { return behaviours_[static_cast<int>(network)]; }
  float adSeconds = kDefaultAdSeconds;

  // Records a request as "network.Operation(argument)".
  void Record(Network network, const std::string& operation, const std::string& argument = {});
  const std::vector<std::string>& Calls() const { return calls_; }

  // Starts a load on a network; done(true) when it fills, done(false) when it fails, never
  // when the network does not answer.
  void StartLoad(Network network, std::function<void(bool filled)> done);
  // Raises an event at the next real-time update, outside the call that caused it.
  void Raise(std::function<void()> event);

  struct FullScreenAd {
    std::string name;  // "banner", "video", "cached:Default", "placement"
    std::function<void()> closed;
    std::function<void()> clicked;
    std::function<void()> activityEnded;  // the display went away without a close
  };
  // Puts a full-screen ad on screen and holds the game; false while another is showing.
  bool Present(FullScreenAd ad);
  const std::optional<FullScreenAd>& Showing() const { return showing_; }
  // Real seconds until the ad on screen closes by itself; 0 when none is showing.
  float ShowingRemainingSeconds() const { return showing_ ? showingRemainingSeconds_ : 0.0f; }
  // Every full-screen ad that appeared, in order.
  const std::vector<std::string>& Shown() const { return shown_; }
  void CloseShown();
  void ClickShown();
  void EndShownActivity();

  void Update(float realSeconds);

 private:
  struct Timer {
    float remainingSeconds = 0.0f;
    std::function<void()> fire;
  };
  void TakeDown();

  Engine& engine_;
  std::array<NetworkBehaviour, 4> behaviours_{};
  std::vector<std::string> calls_;
  std::vector<std::string> shown_;
  std::vector<Timer> timers_;
  std::vector<std::function<void()>> events_;
  std::optional<FullScreenAd> showing_;
  float showingRemainingSeconds_ = 0.0f;
};

}  // namespace ft::ads
