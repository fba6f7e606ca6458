#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ft::runner {

// The real times of the frames of a run: how many, how fast on average, and how long the
// slow ones took.
class FrameStats {
 public:
  // One frame's real time, in seconds.
  void Add(double frameSeconds);

  std::int64_t Frames() const { return std::int64_t(seconds_.size()); }
  // Frames per second over the whole run (0 before any time has passed).
  double MeanFps() const;
  // The frame time that `percent` of the frames do not exceed (nearest rank), in seconds.
  double Percentile(double percent) const;
  // The mean of the last `count` frame times (fewer at the start), in seconds.
  double RecentMeanSeconds(std::size_t count) const;
  // The report printed at the end of a run: frames, mean fps, p50/p95/p99 and the longest.
  std::string Report() const;

 private:
  std::vector<double> seconds_;
  double total_ = 0.0;
  double longest_ = 0.0;
};

}  // namespace ft::runner
