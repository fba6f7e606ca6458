#pragma once
#include <cstdint>

namespace ft::runner {

// Keeps a loop to a frame rate on a clock that may misbehave: a deadline already passed, a
// counter that jumps forward (a suspend) or back, or one that stands still. It reads the clock
// once per pass and never sleeps longer than one frame's budget in a frame.
class FramePacer {
 public:
  // Where the time comes from: the steady clock, or a fake one in tests.
  class Clock {
   public:
    virtual ~Clock() = default;
    virtual std::int64_t NowNanoseconds() = 0;
    virtual void SleepNanoseconds(std::int64_t nanoseconds) = 0;
  };

  FramePacer(Clock& clock, double budgetSeconds);

  // Marks the start of a frame; the real seconds since the last start (0 for the first frame
  // and when the clock went back).
  double BeginFrame();
  // Sleeps until the frame's deadline: one budget after the last deadline, so frames keep the
  // rate on average when a wake-up comes late, or one budget after this start when the loop
  // has fallen behind.
  void WaitForNextFrame();
  std::int64_t BudgetNanoseconds() const { return budget_; }

 private:
  Clock& clock_;
  std::int64_t budget_ = 0;
  std::int64_t frameStart_ = 0;
  std::int64_t deadline_ = 0;
  bool started_ = false;
};

// What is left until a frame's deadline at `now`: never below 0, never above the budget,
// whatever the two readings are.
std::int64_t FrameTimeLeft(std::int64_t deadline, std::int64_t now, std::int64_t budget);
// The deadline of a frame that starts at `now`: one budget after the last one while that still
// lies ahead, else one budget from now (the first frame, a slow frame, a clock that jumped).
std::int64_t NextDeadline(std::int64_t lastDeadline, std::int64_t now, std::int64_t budget);

// The machine's steady clock.
FramePacer::Clock& SteadyClock();

}  // namespace ft::runner
