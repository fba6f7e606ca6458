/*
 * Feeds known frame times to the statistics and checks the rate, percentiles, recent mean and
 * report text, and that an empty run gives zeros instead of dividing by zero.
 */
#include "runner/FrameStats.hpp"

#include <gtest/gtest.h>

namespace ft::runner {
namespace {

TEST(FrameStatsTest, CountsFramesAndReadsRateAndPercentilesOfTheirTimes) {
  FrameStats stats;
  // 90 frames of 10 ms, 9 of 20 ms, one of 500 ms: a second and 0.68 s in all.
  for (int i = 0; i < 90; ++i) stats.Add(0.010);
  for (int i = 0; i < 9; ++i) stats.Add(0.020);
  stats.Add(0.500);
  // A percentile is one of the recorded times, not a blend: the 99th of 100 sorted frames is still
  // 20 ms, and only 100 reaches the 500 ms one.
  const struct {
    double percent, seconds;
  } cases[] = {{0, 0.010}, {50, 0.010}, {90, 0.010}, {95, 0.020}, {99, 0.020}, {100, 0.500}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(stats.Percentile(c.percent), c.seconds) << c.percent;
  EXPECT_EQ(stats.Frames(), 100);
  EXPECT_NEAR(stats.MeanFps(), 100 / 1.58, 1e-9);
  // Only the last two frames count: (0.020 + 0.500) / 2.
  EXPECT_DOUBLE_EQ(stats.RecentMeanSeconds(2), 0.26);
  EXPECT_EQ(stats.Report(),
            "frames 100, mean 63.3 fps, frame time p50 10.00 ms, p95 20.00 ms, p99 20.00 ms, "
            "longest 500.00 ms");
}

TEST(FrameStatsTest, ARunWithoutFramesReportsZeros) {
  const FrameStats stats;
  EXPECT_EQ(stats.MeanFps(), 0.0);
  EXPECT_EQ(stats.Percentile(99), 0.0);
  EXPECT_EQ(stats.RecentMeanSeconds(30), 0.0);
}

}  // namespace
}  // namespace ft::runner
