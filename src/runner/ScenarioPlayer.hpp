#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "runner/Scenario.hpp"

namespace ft {
class Engine;
class LogCapture;
}  // namespace ft

namespace ft::runner {

class FrameLoop;

// Plays a scenario against a running engine, as a tester would, and judges its expectations.
class ScenarioPlayer {
 public:
  ScenarioPlayer(Engine& engine, FrameLoop& loop, const LogCapture& log)
      : engine_(engine), loop_(loop), log_(log) {}

  // Runs the steps in order and stops at the first that fails. Empty when all passed, else
  // "FILE:LINE: failed: STEP: why".
  std::optional<std::string> Play(const Scenario& scenario);

 private:
  struct Verdict {
    bool holds = false;
    std::string detail;
    // The log line that met a log condition; later log conditions look past it.
    std::optional<std::size_t> matchedLine;
  };
  // Empty when the step did what it says, else why not.
  std::optional<std::string> RunStep(const ScenarioStep& step);
  std::optional<std::string> Press(const std::string& path);
  std::optional<std::string> Until(const ScenarioStep& step);
  Verdict Check(const Condition& condition) const;
  Verdict CheckLog(const Condition& condition) const;
  void Accept(const Verdict& verdict);

  Engine& engine_;
  FrameLoop& loop_;
  const LogCapture& log_;
  // Log conditions look at the lines from here on: the start, or past the last line matched.
  std::size_t logMark_ = 0;
};

}  // namespace ft::runner
