#include "runner/ScenarioPlayer.hpp"

#include <algorithm>
#include <sstream>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "runner/CommandLine.hpp"
#include "runner/FrameLoop.hpp"

namespace ft::runner {

namespace {
// Log lines quoted in a message about a missing line.
constexpr std::size_t kQuotedLines = 8;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Seconds as a tester wrote them: "0.5 s", not "0.500000 s".
std::string SecondsText(double seconds) {
  std::ostringstream out;
  out << seconds << " s";
  return out.str();
}
}  // namespace

std::optional<std::string> ScenarioPlayer::Play(const Scenario& scenario) {
  for (const ScenarioStep& step : scenario.steps) {
    if (std::optional<std::string> why = RunStep(step))
      return scenario.file.string() + ":" + std::to_string(step.line) + ": failed: " + step.text +
             ": " + *why;
  }
  return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::RunStep(const ScenarioStep& step) {
  Input& input = engine_.GetInput();
  // Frame steps after the game has quit do nothing: the run is over, expectations still judge.
  switch (step.kind) {
    case ScenarioStep::Kind::Wait:
      loop_.Run(FramesFor(step.seconds, loop_.FrameSeconds()));
      return std::nullopt;
    case ScenarioStep::Kind::Frames:
      loop_.Run(step.frames);
      return std::nullopt;
    case ScenarioStep::Kind::Hold:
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
      input.SetButton(step.name, true);
      loop_.Step();
      input.SetButton(step.name, false);
      return std::nullopt;
    case ScenarioStep::Kind::Press:
      return Press(step.name);
    case ScenarioStep::Kind::Until:
      return Until(step);
    case ScenarioStep::Kind::Expect: {
      const Verdict verdict = Check(step.condition);
      if (!verdict.holds) return verdict.detail;
      Accept(verdict);
      return std::nullopt;
    }
  }
  return "unknown step";
}

std::optional<std::string> ScenarioPlayer::Press(const std::string& path) {
  GameObject* object = engine_.GetWorld().FindPath(path);
  if (!object) return "no object " + Quoted(path) + " in scene " + engine_.CurrentScene();
  Button* button = object->Get<Button>();
  if (!button) return Quoted(path) + " has no Button";
  if (!button->Press())
    return Quoted(path) +
           " cannot be pressed (inactive, not interactable, or under a non-interactive group)";
  return std::nullopt;
}

std::optional<std::string> ScenarioPlayer::Until(const ScenarioStep& step) {
  const std::int64_t limit = FramesFor(step.seconds, loop_.FrameSeconds());
  for (std::int64_t frame = 0;; ++frame) {
    const Verdict verdict = Check(step.condition);
    if (verdict.holds) {
      Accept(verdict);
      return std::nullopt;
    }
    if (loop_.Quit()) return "the game quit first; " + verdict.detail;
    if (frame >= limit) return "not within " + SecondsText(step.seconds) + "; " + verdict.detail;
    loop_.Step();
  }
}

ScenarioPlayer::Verdict ScenarioPlayer::Check(const Condition& c) const {
  Verdict v;
  switch (c.kind) {
    case Condition::Kind::Log:
      return CheckLog(c);
    case Condition::Kind::Store: {
      const std::int32_t stored = engine_.Store().GetInt(c.subject);
      v.holds = (stored == c.value) != c.negated;
      v.detail = "store " + Quoted(c.subject) + " is " + std::to_string(stored);
      return v;
    }
    case Condition::Kind::Active: {
      const GameObject* object = engine_.GetWorld().FindPath(c.subject);
      // A missing object fails either way: the scenario names something that is not there.
      if (!object) {
        v.detail = "no object " + Quoted(c.subject) + " in scene " + engine_.CurrentScene();
        return v;
      }
      const bool active = object->ActiveSelf();
      v.holds = (active == c.active) != c.negated;
      v.detail = Quoted(c.subject) + " is " + (active ? "active" : "inactive");
      return v;
    }
    case Condition::Kind::Scene:
      v.holds = (engine_.CurrentScene() == c.subject) != c.negated;
      v.detail = "the scene is " + Quoted(engine_.CurrentScene());
      return v;
    case Condition::Kind::Quit: {
      const bool quit = loop_.Quit();
      v.holds = quit != c.negated;
      v.detail = quit ? "the game asked to quit" : "the game has not asked to quit";
      return v;
    }
  }
  return v;
}

ScenarioPlayer::Verdict ScenarioPlayer::CheckLog(const Condition& c) const {
  const std::vector<std::string>& lines = log_.lines;
  const auto from = lines.begin() + static_cast<std::ptrdiff_t>(std::min(logMark_, lines.size()));
  const auto found = std::find(from, lines.end(), c.subject);
  Verdict v;
  v.holds = (found != lines.end()) != c.negated;
  if (found != lines.end()) {
    v.detail = "the log has " + Quoted(c.subject);
    if (!c.negated) v.matchedLine = static_cast<std::size_t>(found - lines.begin());
    return v;
  }
  v.detail = "no log line " + Quoted(c.subject) + " since the last log expectation";
  const auto quoted = lines.end() - std::min<std::ptrdiff_t>(lines.end() - from, kQuotedLines);
  if (quoted != lines.end()) {
    v.detail += "; the last lines:";
    for (auto it = quoted; it != lines.end(); ++it) v.detail += "\n    " + *it;
  }
  return v;
}

void ScenarioPlayer::Accept(const Verdict& verdict) {
  if (verdict.matchedLine) logMark_ = *verdict.matchedLine + 1;
}

}  // namespace ft::runner
