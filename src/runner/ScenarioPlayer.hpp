#pragma once
#include <optional>
#include <string>

#include "runner/Scenario.hpp"
#include "runner/ScenarioJudge.hpp"

namespace ft {
class Engine;
class LogCapture;
}  // namespace ft

namespace ft::runner {

class FrameLoop;
class ReplayRecorder;

// Plays a scenario against a running engine, as a tester would, and judges its expectations.
class ScenarioPlayer {
 public:
  ScenarioPlayer(Engine& engine, FrameLoop& loop, const LogCapture& log)
      : engine_(engine), loop_(loop), judge_(engine, loop, log) {}

  // Runs the steps in order and stops at the first that fails. Empty when all passed, else
  // "FILE:LINE: failed: STEP: why".
  std::optional<std::string> Play(const Scenario& scenario);
  // How much game time the run has played so far ("63.5 s of game time").
  std::string PlayedText() const;
  // Writes the steps that act between frames into a recording, so its replay does them too.
  void RecordInto(ReplayRecorder* recorder) { recorder_ = recorder; }

 private:
  // Empty when the step did what it says, else why not.
  std::optional<std::string> RunStep(const ScenarioStep& step);
  std::optional<std::string> JudgeLength(const Scenario& scenario) const;
  std::optional<std::string> Press(const std::string& path);
  std::optional<std::string> Until(const ScenarioStep& step);

  Engine& engine_;
  FrameLoop& loop_;
  ScenarioJudge judge_;
  ReplayRecorder* recorder_ = nullptr;
};

}  // namespace ft::runner
