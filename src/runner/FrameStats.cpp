/*
 * Collects frame times and derives rates and percentiles from them on request. Add keeps the total
 * and the longest up to date, while percentiles are worked out from the full list at each call.
 */
#include "runner/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ft::runner {

void FrameStats::Add(double frameSeconds) {
  seconds_.push_back(frameSeconds);
  total_ += frameSeconds;
  longest_ = std::max(longest_, frameSeconds);
}

double FrameStats::MeanFps() const {
  return total_ > 0.0 ? double(seconds_.size()) / total_ : 0.0;
}

double FrameStats::Percentile(double percent) const {
  if (seconds_.empty()) return 0.0;
  std::vector<double> sorted = seconds_;
  // Nearest rank, counted from 1: the 95th percentile of 10 frames is rank 9.5, rounded up to 10,
  // so index 9. Percent 0 gives rank 0, which the clamp below raises to 1.
  const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * double(sorted.size()));
  const std::size_t index = std::clamp<std::size_t>(std::size_t(rank), 1, sorted.size()) - 1;
  // Works on the copy, as RecentMeanSeconds relies on the recorded order.
  std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(index), sorted.end());
  return sorted[index];
}

double FrameStats::RecentMeanSeconds(std::size_t count) const {
  const std::size_t n = std::min(count, seconds_.size());
  double sum = 0.0;
  for (std::size_t i = seconds_.size() - n; i < seconds_.size(); ++i) sum += seconds_[i];
  return n ? sum / double(n) : 0.0;
}

std::string FrameStats::Report() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "frames %lld, mean %.1f fps, frame time p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, "
                "longest %.2f ms",
                static_cast<long long>(Frames()), MeanFps(), Percentile(50) * 1e3,
                Percentile(95) * 1e3, Percentile(99) * 1e3, longest_ * 1e3);
  return line;
}

}  // namespace ft::runner
