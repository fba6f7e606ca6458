/*
 * Chooses whether a run gets a window and carries such a run to its exit code. The log, the window
 * and the game setup are opened in that order, and a failure prints its message and returns before
 * the next step. SDL reads its driver variable when video starts, so that is set before the window
 * opens.
 */
#include "view/WindowedRun.hpp"

#include <cstdlib>
#include <iostream>

#include "runner/GameSetup.hpp"
#include "runner/LogOutput.hpp"
#include "view/GameWindow.hpp"

namespace ft::view {

namespace {
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
}  // namespace

bool WantsWindow(const runner::RunOptions& options) {
  if (options.headless || options.scenario || options.checkScenes) return false;
  return DisplayAvailable() || options.screenshot.has_value();
}

int RunWindowed(const runner::RunOptions& options, const std::filesystem::path& executable) {
  runner::LogOutput logOutput(options.logFile);
  if (!logOutput.Ok()) {
    std::cerr << "fieldtrip: " << logOutput.Error() << '\n';
    return kBadInput;
  }
  // A screenshot needs no screen: the offscreen driver draws it where there is no display.
  if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions window;
  window.fps = options.fps;
  window.screenshot = options.screenshot;
  // A frame count wins over a length in seconds, which is converted at the fixed step 1 / fps;
  // with neither, window.frames keeps its default.
  if (options.frames)
    window.frames = *options.frames;
  else if (options.seconds)
    window.frames = runner::FramesFor(*options.seconds, 1.0f / float(options.fps));
  GameWindow game;
  if (const std::string error = game.Open(window); !error.empty()) {
    std::cerr << "fieldtrip: " << error << '\n';
    return kFailed;
  }
  // Declared after the window, so it is destroyed before it on every return.
  runner::GameSetup setup(options, runner::PlanRun(options, nullptr, executable), nullptr);
  if (!setup.Error().empty()) {
    std::cerr << "fieldtrip: " << setup.Error() << '\n';
    return setup.ExitCode();
  }
  return game.Run(setup.GetEngine());
}

}  // namespace ft::view
