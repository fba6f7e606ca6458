/*
 * Connects the command line's run options to the scenario parser, the scenario player, the
 * play-tester and the frame loop. Errors go to standard error and become a false result or a
 * nonzero exit code. The functions take the engine and loop by reference and keep neither after
 * returning.
 */
#include "runner/ScenarioRun.hpp"

#include <iostream>

#include "autoplay/PlayTester.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/ScenarioParser.hpp"
#include "runner/ScenarioPlayer.hpp"

namespace ft::runner {

namespace {
constexpr int kFailed = 1;
}  // namespace

bool ReadScenario(const RunOptions& options, std::optional<Scenario>& scenario) {
  // Having no scenario to read is a success: the output stays untouched, and the caller tells the
  // cases apart by whether it holds a value.
  if (!options.scenario) return true;
  ScenarioParser::Result parsed = ScenarioParser::Load(*options.scenario);
  if (!parsed.scenario) {
    std::cerr << parsed.error << '\n';
    return false;
  }
  scenario = std::move(parsed.scenario);
  return true;
}

int PlayScenario(const Scenario& scenario, Engine& engine, FrameLoop& loop,
                 const LogCapture& recorder, ReplayRecorder* recording) {
  ScenarioPlayer player(engine, loop, recorder);
  // Must be set before Play, as the steps are noted while they run. A null recording turns this
  // off.
  player.RecordInto(recording);
  if (std::optional<std::string> failure = player.Play(scenario)) {
    std::cerr << *failure << '\n';
    return kFailed;
  }
  std::cout << "scenario " << scenario.file.string() << ": passed (" << scenario.steps.size()
            << " steps, " << loop.FramesRun() << " frames, " << player.PlayedText() << ")\n";
  return 0;
}

namespace {
// The play-tester's frames and finger are the loop's, as a scenario's are.
class LoopFrames : public autoplay::Frames {
 public:
  // Only borrows the loop, which must outlive this adapter.
  explicit LoopFrames(FrameLoop& loop) : loop_(loop) {}
  bool Step() override { return loop_.Step(); }
  void Press(const GameObject& button) override { loop_.Press(button); }

 private:
  FrameLoop& loop_;
};
}  // namespace

int PlayAutoplay(Engine& engine, FrameLoop& loop, double readingSeconds, std::ostream& out) {
  LoopFrames frames(loop);
  autoplay::PlayTester tester(engine, frames, readingSeconds);
  return tester.Run(out) ? 0 : kFailed;
}

// The first choice that is set wins: a frame count beats a number of seconds, and both beat the
// default. A default of 0 asks for zero seconds, not an endless run; only a negative one reaches
// the last loop, which ends when Step returns false.
void RunFrames(const RunOptions& options, FrameLoop& loop, double defaultSeconds) {
  if (options.frames)
    loop.Run(*options.frames);
  else if (options.seconds)
    loop.RunFor(*options.seconds);
  else if (defaultSeconds >= 0.0)
    loop.RunFor(defaultSeconds);
  else
    while (loop.Step()) {
    }
}

void ReportStats(const RunOptions& options, const FrameLoop& loop) {
  if (options.stats) std::cout << "frame stats: " << loop.Stats().Report() << '\n';
}

}  // namespace ft::runner
