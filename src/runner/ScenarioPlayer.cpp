/*
 * Plays a parsed scenario on a FrameLoop and reports the first thing that goes wrong. Play sends
 * each step to RunStep, which changes input, runs frames, acts on objects or asks the
 * ScenarioJudge about a condition. An empty optional means success throughout, and a string gives
 * the reason, to which Play adds the step's file, line and text. The steps share one engine, so
 * each starts from the state the last one left, with held inputs still held.
 */
#include "runner/ScenarioPlayer.hpp"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "runner/CommandLine.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/ReplayRecorder.hpp"
#include "runner/ScenarioActions.hpp"
#include "runner/ScenarioObjects.hpp"

namespace ft::runner {

namespace {

// Seconds as a tester wrote them: "0.5 s", not "0.500000 s".
std::string SecondsText(double seconds) {
  // A plain stream writes up to six significant digits and no trailing zeros.
  std::ostringstream out;
  out << seconds << " s";
  return out.str();
}
}  // namespace

std::optional<std::string> ScenarioPlayer::Play(const Scenario& scenario) {
  for (const ScenarioStep& step : scenario.steps) {
    if (std::optional<std::string> why = RunStep(step))
      return step.file.string() + ":" + std::to_string(step.line) + ": failed: " + step.text +
             ": " + *why;
  }
  // Reached only when all steps have passed, so a failed step is reported rather than the length
  // it cut short.
  return JudgeLength(scenario);
}

std::optional<std::string> ScenarioPlayer::JudgeLength(const Scenario& scenario) const {
  if (!scenario.length) return std::nullopt;
  const Scenario::Length& length = *scenario.length;
  const double played = engine_.Time();
  // Both ends count as within the length, and the exact time is compared, not the rounded one in
  // the message.
  if (played >= length.min && played <= length.max) return std::nullopt;
  return length.file.string() + ":" + std::to_string(length.line) + ": failed: " + length.text +
         ": it played " + PlayedText();
}

std::string ScenarioPlayer::PlayedText() const {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << engine_.Time() << " s of game time";
  return out.str();
}

std::optional<std::string> ScenarioPlayer::RunStep(const ScenarioStep& step) {
  Input& input = engine_.GetInput();
  // Frame steps after the game has quit do nothing: the run is over, expectations still judge.
  switch (step.kind) {
    case ScenarioStep::Kind::Wait:
      loop_.RunFor(step.seconds);
      return std::nullopt;
    case ScenarioStep::Kind::Frames:
      loop_.Run(step.frames);
      return std::nullopt;
    case ScenarioStep::Kind::Hold:
      // Hold and release only set the input and run no frame. The value stays for the steps after,
      // until another step changes it.
      if (step.axis)
        input.SetAxis(step.name, step.axisValue);
      else
        input.SetButton(step.name, true);
      return std::nullopt;
    case ScenarioStep::Kind::Release:
      if (step.axis)
        input.SetAxis(step.name, 0.0f);
      else
        input.SetButton(step.name, false);
      return std::nullopt;
    case ScenarioStep::Kind::Tap:
      // The button is down for exactly one step of the loop. Setting both values without a frame
      // between would leave nothing for the game to see.
      input.SetButton(step.name, true);
      loop_.Step();
      input.SetButton(step.name, false);
      return std::nullopt;
    case ScenarioStep::Kind::Press:
      return Press(step.name);
    case ScenarioStep::Kind::Call:
    case ScenarioStep::Kind::Set: {
      std::optional<std::string> why = Act(engine_, step);
      // Noted only after the action succeeded, so a failed call or set isn't written into the
      // recording. recorder_ is null when nothing is recorded.
      if (!why && recorder_) recorder_->NoteStep(step.text);
      return why;
    }
    case ScenarioStep::Kind::Until:
      return Until(step);
    case ScenarioStep::Kind::Expect: {
      const ScenarioJudge::Verdict verdict = judge_.Check(step.condition);
      if (!verdict.holds) return verdict.detail;
      judge_.Accept(verdict);
      return std::nullopt;
    }
  }
  // The kinds the parser makes all return above; this answers for one without a case.
  return "unknown step";
}

std::optional<std::string> ScenarioPlayer::Press(const std::string& path) {
  GameObject* object = engine_.GetWorld().FindPath(path);
  if (!object) return NoObject(engine_, path);
  Button* button = object->Get<Button>();
  if (!button) return Quoted(path) + " has no Button";
  if (!button->CanPress())
    return Quoted(path) +
           " cannot be pressed (inactive, not interactable, or under a non-interactive group)";
  // The press is input like a finger's: the frame after it delivers it.
  const Handle target = object->GetHandle();
  // target was taken before the frame because pressing may remove the object, for instance by
  // loading another scene. After the step the handle can still be compared, while the object
  // pointer may no longer be used.
  loop_.Press(*object);
  loop_.Step();
  const std::vector<Handle>& pressed = engine_.PressedButtons();
  if (std::find(pressed.begin(), pressed.end(), target) == pressed.end())
    return Quoted(path) + " was not reached by the press (covered, or outside the window)";
  return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::Until(const ScenarioStep& step) {
  const std::int64_t limit = FramesFor(step.seconds, loop_.FrameSeconds());
  // Asked every frame without words; asked again for them when the wait fails.
  const auto why = [&] { return judge_.Check(step.condition).detail; };
  // The condition is checked before each frame, so one that already holds costs no time. With a
  // limit of 3 it is checked four times, with three frames run between.
  for (std::int64_t frame = 0;; ++frame) {
    const ScenarioJudge::Verdict verdict =
        judge_.Check(step.condition, ScenarioJudge::Words::Unwanted);
    if (verdict.holds) {
      judge_.Accept(verdict);
      return std::nullopt;
    }
    // Comes after the check, so a condition that comes true in the very frame the game quits still
    // passes.
    if (loop_.Quit()) return "the game quit first; " + why();
    if (frame >= limit) return "not within " + SecondsText(step.seconds) + "; " + why();
    loop_.Step();
  }
}

}  // namespace ft::runner
