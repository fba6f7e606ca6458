/*
 * Carries a windowed run from opening its log to its exit code. Once the log and the scenario are
 * in order the window opens; a replay then takes its own path, while other runs build a plan, a
 * setup and a recording and play through one WindowedLoop. The screenshot, the end of the
 * recording and the statistics follow in that order. The function at the end is the entry the
 * module's loader finds by name.
 */
#include "runner/WindowedRun.hpp"

#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/LogCapture.hpp"
#include "runner/GameSetup.hpp"
#include "runner/LogOutput.hpp"
#include "runner/ReplaySession.hpp"
#include "runner/RunRecording.hpp"
#include "runner/ScenarioRun.hpp"
#include "runner/WindowChoice.hpp"
#include "runner/WindowModule.hpp"
#include "runner/WindowedLoop.hpp"
#include "view/GameWindow.hpp"

namespace ft::runner {

namespace {
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
}  // namespace

namespace {
// Plays --replay FILE in the window at the frame-rate cap; with --screenshot-at, unpaced up to
// that moment, which it saves.
int ReplayInWindow(const RunOptions& options, const std::filesystem::path& executable,
                   view::GameWindow& window) {
  ReplaySession session(options, executable);
  if (!session.Error().empty()) {
    std::cerr << session.Error() << '\n';
    return session.ExitCode();
  }
  WindowedLoop loop(session.GetEngine(), window, options.fps, options.screenshotAt.has_value());
  loop.Run(session.Frames());
  if (options.screenshotAt) {
    const std::string error =
        window.SaveScreenshot(session.GetEngine(), options.screenshotAt->file);
    // Success and failure both go to the error stream, which leaves standard output to the
    // session's report.
    std::cerr << "fieldtrip: "
              << (error.empty() ? "screenshot saved to " + options.screenshotAt->file.string()
                                : error)
              << '\n';
    // A failed save ends the run here, before the session is finished or statistics are reported.
    if (!error.empty()) return kFailed;
  }
  const int code = session.Finish(std::cout);
  ReportStats(options, loop);
  return code;
}
}  // namespace

int RunWindowed(const RunOptions& options, const std::filesystem::path& executable) {
  LogOutput logOutput(options.logFile);
  if (!logOutput.Ok()) {
    std::cerr << "fieldtrip: " << logOutput.Error() << '\n';
    return kBadInput;
  }
  std::optional<Scenario> scenario;
  if (!ReadScenario(options, scenario)) return kBadInput;
  // A screenshot needs no screen: the offscreen driver draws it where there is no display.
  if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  view::WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  // Fitting to the screen applies only when the options carry no chosen size.
  windowOptions.fitScreen = !options.windowSizeChosen;
  // Declared before the setup and the loop, so it is destroyed after them; the loop holds a
  // reference to it.
  view::GameWindow window;
  // SDL reads the driver variable when its video starts, so the variable has to be set before this
  // call.
  if (const std::string error = window.Open(windowOptions); !error.empty()) {
    std::cerr << "fieldtrip: " << error << '\n';
    return kFailed;
  }
  if (options.replay) return ReplayInWindow(options, executable, window);
  // Exists only with a scenario, the one branch below that dereferences it, and is made ahead of
  // the setup so that it is in place while the game starts.
  std::optional<LogCapture> recorder;
  if (scenario) recorder.emplace(true);
  const RunPlan plan = PlanRun(options, scenario ? &*scenario : nullptr, executable);
  GameSetup setup(options, plan, scenario ? &*scenario : nullptr);
  if (!setup.Error().empty()) {
    std::cerr << "fieldtrip: " << setup.Error() << '\n';
    return setup.ExitCode();
  }
  RunRecording recording(options, plan, setup, RunRecording::Kind::Window);
  if (!recording.Error().empty()) {
    std::cerr << "fieldtrip: " << recording.Error() << '\n';
    return kBadInput;
  }
  // A plain screenshot run draws fixed frames unpaced, so its picture is the same anywhere.
  const bool screenshotRun = options.screenshot && !scenario;
  WindowedLoop loop(setup.GetEngine(), window, options.fps, screenshotRun);
  // A scenario wins over autoplay, and autoplay over plain frames. A plain screenshot with neither
  // frames nor seconds given runs a single frame, so there is a picture to save.
  int code = 0;
  if (scenario)
    code = PlayScenario(*scenario, setup.GetEngine(), loop, *recorder, recording.Recorder());
  else if (options.autoplay)
    code = PlayAutoplay(setup.GetEngine(), loop, kAutoplayDemoReadingSeconds, std::cout);
  else if (screenshotRun && !options.frames && !options.seconds)
    loop.Run(1);
  else
    RunFrames(options, loop, -1.0);
  if (options.screenshot) {
    // Also saved after a scenario or autoplay that failed; a failed save makes the exit code 1
    // whatever it was.
    if (const std::string error = window.SaveScreenshot(setup.GetEngine(), *options.screenshot);
        !error.empty()) {
      std::cerr << "fieldtrip: " << error << '\n';
      code = kFailed;
    }
  }
  // Comes after the screenshot because code must be final: the recording counts as good only if
  // both the play and the save succeeded.
  recording.Finish(code == 0, std::cout);
  ReportStats(options, loop);
  return code;
}

}  // namespace ft::runner

// The header declares this extern "C", which keeps its name unmangled for dlsym.
int FieldTripRunWindowed(const ft::runner::RunOptions& options,
                         const std::filesystem::path& executable) {
  return ft::runner::RunWindowed(options, executable);
}
