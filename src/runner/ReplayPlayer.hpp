#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/InputTap.hpp"
#include "runner/ReplayTape.hpp"

namespace ft {
class Engine;
}

namespace ft::runner {

// Plays a recorded run's input back into the engine's frames, in place of whatever the writers
// (a window, a scenario) left: each frame gets the recorded input and frame time, after the
// steps the scenario took before it.
class ReplayPlayer : public InputTap {
 public:
  ReplayPlayer(const ReplayTape& tape, Engine& engine) : tape_(tape), engine_(engine) {}

  float BeforeFrame(Input& input, float realSeconds) override;
  // Takes the steps after the last frame. Empty when every step did what it did when recorded.
  std::optional<std::string> Finish();
  std::int64_t FramesPlayed() const { return next_; }
  bool Done() const { return next_ >= static_cast<std::int64_t>(tape_.frames.size()); }

 private:
  void Act(const std::vector<ScenarioStep>& steps);

  const ReplayTape& tape_;
  Engine& engine_;
  std::int64_t next_ = 0;
  // The input as the recorded writers left it, frame by frame.
  Input::Written written_;
  // The first step that failed where it had passed when recorded (the run went another way).
  std::optional<std::string> failure_;
};

}  // namespace ft::runner
