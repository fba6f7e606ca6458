/*
 * Tests frame pacing against a fake clock, so that late wake-ups, suspends and clocks running
 * backwards can be played without real waiting. The two pure functions for the time left and the
 * next deadline are checked by tables first, then the pacer that sleeps between frames. A frame
 * starts with BeginFrame, does its work, which the tests imitate by moving the clock, and ends in
 * WaitForNextFrame.
 */
#include "runner/FramePacer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace ft::runner {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kBudget = 16 * kMs;

// A clock that moves as a case says: by each sleep, plus what `jump` adds at each reading.
class FakeClock : public FramePacer::Clock {
 public:
  std::int64_t now = 0;
  // Gets the index of the reading, counted from 0, and returns how far the clock moves just before
  // that reading is given out.
  std::function<std::int64_t(int reading)> jump = [](int) { return std::int64_t{0}; };
  bool sleepsAdvance = true;
  std::int64_t oversleep = 0;  // each sleep wakes this much late
  std::int64_t slept = 0;
  int sleeps = 0;
  int readings = 0;

  std::int64_t NowNanoseconds() override {
    now += jump(readings++);
    return now;
  }
  void SleepNanoseconds(std::int64_t nanoseconds) override {
    ASSERT_GE(nanoseconds, 0);
    slept += nanoseconds;
    ++sleeps;
    // With sleepsAdvance off, time stands still however long the caller sleeps, which would hang a
    // wait that trusted the clock alone.
    if (sleepsAdvance) now += nanoseconds + oversleep;
  }
};

// The result is the deadline minus now, held between 0 and the budget. With the clock set back to
// 10 ms and a deadline at 50 ms the difference is 40 ms, but only 16 ms are allowed. Near the top
// of the counter the difference still fits, while now plus the budget would overflow.
TEST(FramePacerTest, TimeLeftOfAFrameStaysWithinItsBudgetWhateverTheReadings) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const struct {
    const char* what;
    std::int64_t deadline, now, left;
  } cases[] = {
      {"just started", 1000 + kBudget, 1000, kBudget},
      {"half way", kBudget, 8 * kMs, 8 * kMs},
      {"deadline reached", kBudget, kBudget, 0},
      {"deadline passed a little", kBudget, kBudget + 1, 0},
      {"deadline passed long ago (a suspend)", kBudget, 3600'000 * kMs, 0},
      {"the clock went back", 50 * kMs, 10 * kMs, kBudget},
      {"readings near the top of the counter", kMax, kMax - 4 * kMs, 4 * kMs},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FrameTimeLeft(c.deadline, c.now, kBudget), c.left) << c.what;
}

// The next deadline is the last one plus the budget, as long as that lies after now and at most
// one budget ahead; otherwise it is now plus the budget. Waking at 17 ms keeps 32 ms. Waking at
// exactly 32 ms leaves nothing of that frame, so it moves to 48 ms. After a step back from 160 ms
// to 10 ms, 176 ms would be far too long a wait, so it becomes 26 ms.
TEST(FramePacerTest, DeadlinesKeepTheRateAndStartAfreshWhenBehindOrWhenTheClockJumps) {
  const struct {
    const char* what;
    std::int64_t lastDeadline, now, next;
  } cases[] = {
      {"woke on time", 16 * kMs, 16 * kMs, 32 * kMs},
      {"woke 1 ms late: the next frame is 1 ms shorter", 16 * kMs, 17 * kMs, 32 * kMs},
      {"a frame late: from now", 16 * kMs, 40 * kMs, 56 * kMs},
      {"exactly a frame late: from now", 16 * kMs, 32 * kMs, 48 * kMs},
      {"the clock went back: from now", 160 * kMs, 10 * kMs, 26 * kMs},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextDeadline(c.lastDeadline, c.now, kBudget), c.next) << c.what;
}

// The total slept has to be limited, not just each sleep. When the clock runs back 5 ms at each
// reading, a sleep of 16 ms ends with the clock at 6 ms and 10 ms seemingly left, yet the wait
// must stop because the budget is used up.
TEST(FramePacerTest, WaitSleepsAtMostOneBudgetAndReadsTheClockOncePerPass) {
  const struct {
    const char* what;
    std::function<std::int64_t(int)> jump;
    bool sleepsAdvance;
    std::int64_t workBeforeWait;  // the frame's own time before it waits
    std::int64_t expectSlept;
  } cases[] = {
      {"an idle frame sleeps its budget", [](int) { return std::int64_t{0}; }, true, 0, kBudget},
      {"a busy frame sleeps the rest", [](int) { return std::int64_t{0}; }, true, 10 * kMs,
       6 * kMs},
      {"a late frame does not sleep", [](int) { return std::int64_t{0}; }, true, 40 * kMs, 0},
      {"the deadline passes between two readings", [](int r) { return r == 1 ? 17 * kMs : 0; },
       true, 0, 0},
      {"the clock stands still", [](int) { return std::int64_t{0}; }, false, 0, kBudget},
      {"the clock runs back while waiting", [](int r) { return r >= 1 ? -5 * kMs : 0; }, true, 0,
       kBudget},
      {"the counter leaps a day forward", [](int r) { return r == 1 ? 86'400'000 * kMs : 0; }, true,
       0, 0},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    clock.sleepsAdvance = c.sleepsAdvance;
    FramePacer pacer(clock, 0.016);
    pacer.BeginFrame();
    clock.now += c.workBeforeWait;
    // Set only after BeginFrame, so the jumps act during the wait alone. Setting the count to 1
    // makes the first reading of the wait number 1, the index the cases test for.
    clock.jump = c.jump;
    clock.readings = 1;
    pacer.WaitForNextFrame();
    EXPECT_EQ(clock.slept, c.expectSlept) << c.what;
    EXPECT_LE(clock.slept, pacer.BudgetNanoseconds()) << c.what;
    // One reading per pass: one before each sleep and the one that ends the wait.
    EXPECT_EQ(clock.readings - 1, clock.sleeps + 1) << c.what;
  }
}

// The first wait wakes at 16.5 ms, but the next deadline stays at 32 ms, so each later sleep is
// shorter by the delay before it. Counting from each wake-up would add 0.5 ms a frame, 50 ms over
// the 100 frames.
TEST(FramePacerTest, LateWakeUpsDoNotSlowTheRate) {
  FakeClock clock;
  clock.oversleep = kMs / 2;
  FramePacer pacer(clock, 0.016);
  pacer.BeginFrame();
  const std::int64_t start = clock.now;
  for (int frame = 0; frame < 100; ++frame) {
    clock.now += 3 * kMs;  // the frame's work
    pacer.WaitForNextFrame();
    pacer.BeginFrame();
  }
  EXPECT_EQ(clock.now - start, 100 * kBudget + kMs / 2) << "one late wake-up in all, not 100";
}

TEST(FramePacerTest, FrameTimesAreTheTimeBetweenStartsAndNeverNegative) {
  FakeClock clock;
  FramePacer pacer(clock, 0.016);
  EXPECT_EQ(pacer.BeginFrame(), 0.0) << "the first frame has no time before it";
  // The step of -20 ms gives 0, and the 5 ms after it are measured from the lower reading. Keeping
  // the older, higher start would turn that last frame into 0 as well.
  const struct {
    std::int64_t advance;
    double seconds;
  } frames[] = {{16 * kMs, 0.016}, {33 * kMs, 0.033}, {-20 * kMs, 0.0}, {5 * kMs, 0.005}};
  for (const auto& f : frames) {
    clock.now += f.advance;
    EXPECT_NEAR(pacer.BeginFrame(), f.seconds, 1e-12) << f.advance;
  }
}

}  // namespace
}  // namespace ft::runner
