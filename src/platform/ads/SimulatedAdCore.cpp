/*
 * Keeps the state that the simulated networks share and moves it forward in real time. A load
 * becomes a timer, a raised event waits in a queue, and one full-screen ad at a time holds the
 * engine. Update serves them in a fixed order: queued events, then due timers, then the countdown
 * of the ad on screen.
 */
#include "platform/ads/SimulatedAdCore.hpp"

#include <utility>

#include "platform/Engine.hpp"

namespace ft::ads {

namespace {
// Indexed by the value of Network, so the order must follow that enum.
constexpr std::array<const char*, 4> kNetworkNames{"banner", "video", "cached", "placement"};
constexpr float kReadyLatencySeconds = 0.5f;
constexpr float kSlowLatencySeconds = 20.0f;
}  // namespace

NetworkBehaviour BehaviourFor(AdMode mode) {
  switch (mode) {
    case AdMode::None:
      return {NetworkBehaviour::Fill::Never, kReadyLatencySeconds};
    case AdMode::Slow:
      return {NetworkBehaviour::Fill::Loads, kSlowLatencySeconds};
    case AdMode::Failing:
      return {NetworkBehaviour::Fill::Fails, kReadyLatencySeconds};
    case AdMode::Ready:
      break;
  }
  return {NetworkBehaviour::Fill::Loads, kReadyLatencySeconds};
}

void SimulatedAdCore::Record(Network network, const std::string& operation,
                             const std::string& argument) {
  calls_.push_back(std::string(kNetworkNames[static_cast<int>(network)]) + "." + operation + "(" +
                   argument + ")");
}

void SimulatedAdCore::StartLoad(Network network, std::function<void(bool filled)> done) {
  const NetworkBehaviour behaviour = Behaviour(network);
  // No timer is made, so done is dropped without ever being called.
  if (behaviour.fill == NetworkBehaviour::Fill::Never) return;
  const bool filled = behaviour.fill == NetworkBehaviour::Fill::Loads;
  timers_.push_back(
      Timer{behaviour.latencySeconds, [done = std::move(done), filled] { done(filled); }});
}

void SimulatedAdCore::Raise(std::function<void()> event) {
  events_.push_back(std::move(event));
}

bool SimulatedAdCore::Present(FullScreenAd ad) {
  // A second ad is refused, not queued, and leaves no entry in shown_.
  if (showing_) return false;
  shown_.push_back(ad.name);
  showing_ = std::move(ad);
  showingRemainingSeconds_ = adSeconds;
  engine_.Hold(this);
  return true;
}

void SimulatedAdCore::TakeDown() {
  showing_.reset();
  engine_.Release(this);
}

void SimulatedAdCore::CloseShown() {
  if (!showing_) return;
  // Taken out before TakeDown destroys the ad that owns it. The callback then runs with the screen
  // free, so it can present another ad.
  const std::function<void()> closed = std::move(showing_->closed);
  TakeDown();
  if (closed) closed();
}

void SimulatedAdCore::ClickShown() {
  if (showing_ && showing_->clicked) showing_->clicked();
}

void SimulatedAdCore::EndShownActivity() {
  if (!showing_) return;
  const std::function<void()> ended = std::move(showing_->activityEnded);
  TakeDown();
  if (ended) ended();
}

void SimulatedAdCore::Update(float realSeconds) {
  // Events and loads that these callbacks start act from the next update.
  std::vector<std::function<void()>> events = std::exchange(events_, {});
  for (const auto& event : events) event();

  // Due timers leave the list before any of them fires, because a callback may call StartLoad and
  // grow timers_ during the loop.
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    // With updates of 0.2 seconds, a latency of 0.5 runs 0.3, 0.1, -0.1 and fires on the third.
    it->remainingSeconds -= realSeconds;
    if (it->remainingSeconds <= 0.0f) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Timer& timer : due) timer.fire();

  if (showing_) {
    showingRemainingSeconds_ -= realSeconds;
    if (showingRemainingSeconds_ <= 0.0f) CloseShown();
  }
}

}  // namespace ft::ads
