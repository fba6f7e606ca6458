/*
 * Turns the tape's per-frame changes back into full input. BeforeFrame carries written_ from one
 * frame to the next, applies that frame's changes and hands the engine the whole state with the
 * recorded presses and frame time. Failures do not stop playback; the first is kept for Finish.
 */
#include "runner/ReplayPlayer.hpp"

#include "platform/Engine.hpp"
#include "runner/ScenarioActions.hpp"

namespace ft::runner {

float ReplayPlayer::BeforeFrame(Input& input, float realSeconds) {
  // Past the end (a window kept open) the game runs on without input.
  if (Done()) {
    input.SetWritten({});
    input.TakeQueued();
    return realSeconds;
  }
  // The index moves on before the steps run, so failure messages count frames from 1.
  const ReplayFrame& frame = tape_.frames[static_cast<std::size_t>(next_++)];
  Act(frame.stepsBefore);
  for (const auto& [name, value] : frame.axes) written_.axes[name] = value;
  for (const auto& [name, write] : frame.buttons) {
    // A default write is how the recorder marks a button that was dropped, so the entry is
    // removed.
    if (write == Input::ButtonWrite{})
      written_.buttons.erase(name);
    else
      written_.buttons[name] = write;
  }
  input.SetWritten(written_);
  input.TakeQueued();
  for (const ReplayPress& press : frame.presses) {
    const GameObject* target =
        press.path.empty() ? nullptr : engine_.GetWorld().FindPath(press.path);
    if (press.kind == UiEvent::Kind::PressButton && !target) {
      if (!failure_) failure_ = "frame " + std::to_string(next_) + ": no object " + press.path;
      continue;
    }
    input.Queue(UiEvent{press.kind, target ? target->GetHandle() : Handle{}, press.x, press.y});
  }
  return frame.seconds;
}

std::optional<std::string> ReplayPlayer::Finish() {
  Act(tape_.stepsAfter);
  return failure_;
}

void ReplayPlayer::Act(const std::vector<ScenarioStep>& steps) {
  for (const ScenarioStep& step : steps) {
    std::optional<std::string> why = runner::Act(engine_, step);
    if (why && !failure_)
      failure_ = "frame " + std::to_string(next_) + ": " + step.text + ": " + *why;
  }
}

}  // namespace ft::runner
