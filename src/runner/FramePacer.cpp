#include "runner/FramePacer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace ft::runner {

namespace {

class MachineClock : public FramePacer::Clock {
 public:
  std::int64_t NowNanoseconds() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepNanoseconds(std::int64_t nanoseconds) override {
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
  }
};

}  // namespace

std::int64_t FrameTimeLeft(std::int64_t deadline, std::int64_t now, std::int64_t budget) {
  // Differences of signed readings: a deadline passed reads as nothing left, never as a wrap.
  return std::clamp<std::int64_t>(deadline - now, 0, budget);
}

std::int64_t NextDeadline(std::int64_t lastDeadline, std::int64_t now, std::int64_t budget) {
  const std::int64_t next = lastDeadline + budget;
  return next > now && next - now <= budget ? next : now + budget;
}

FramePacer::FramePacer(Clock& clock, double budgetSeconds)
    : clock_(clock), budget_(std::max<std::int64_t>(0, std::llround(budgetSeconds * 1e9))) {}

double FramePacer::BeginFrame() {
  const std::int64_t now = clock_.NowNanoseconds();
  const double seconds = started_ ? double(std::max<std::int64_t>(0, now - frameStart_)) * 1e-9 : 0;
  deadline_ = started_ ? NextDeadline(deadline_, now, budget_) : now + budget_;
  frameStart_ = now;
  started_ = true;
  return seconds;
}

void FramePacer::WaitForNextFrame() {
  // The sleeps of one frame add up to its budget at most, so a clock that stands still or
  // runs back costs one frame, not a hang.
  std::int64_t slept = 0;
  for (std::int64_t left = FrameTimeLeft(deadline_, clock_.NowNanoseconds(), budget_);
       left > 0 && slept < budget_;
       left = FrameTimeLeft(deadline_, clock_.NowNanoseconds(), budget_)) {
    const std::int64_t sleep = std::min(left, budget_ - slept);
    clock_.SleepNanoseconds(sleep);
    slept += sleep;
  }
}

FramePacer::Clock& SteadyClock() {
  static MachineClock clock;
  return clock;
}

}  // namespace ft::runner
