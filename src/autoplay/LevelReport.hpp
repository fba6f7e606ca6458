#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace ft::autoplay {

// How one level went.
struct LevelResult {
  int level = 0;
  bool completed = false;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  int restarts = 0;  // times the level failed and was played again
  // Not finished in the time a level may take (rather than left or quit).
  bool stuck = false;
  // Why it was not completed, and where the tester was then.
  std::string stepLine;
  std::optional<Vec3> position;
  std::string why;
};

// The play-tester's report: a line per level as it ends, and a summary.
class LevelReport {
 public:
  explicit LevelReport(std::ostream& out) : out_(out) {}

  void Add(const LevelResult& result);
  // Prints the summary; true when every one of `levels` levels was completed.
  bool Finish(int levels, double wallSeconds);

 private:
  std::ostream& out_;
  std::vector<LevelResult> results_;
};

}  // namespace ft::autoplay
