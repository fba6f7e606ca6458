// The browser build's entry: the same set-up as a windowed run, with the frames driven by the
// browser's animation frames instead of a loop of our own (a page must return to the browser
// between frames). The page's console gets the log and a line for each scene shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "platform/Engine.hpp"
#include "runner/CommandLine.hpp"
#include "runner/GameSetup.hpp"
#include "runner/WindowedLoop.hpp"
#include "view/GameWindow.hpp"

namespace {

// The page's clock. Nothing sleeps: the browser calls each frame when the screen wants one.
class BrowserClock : public ft::runner::FramePacer::Clock {
 public:
  std::int64_t NowNanoseconds() override { return std::int64_t(emscripten_get_now() * 1e6); }
  void SleepNanoseconds(std::int64_t) override {}
};

// What lives from the first frame to the last: main returns to the browser before it.
struct BrowserGame {
  ft::view::GameWindow window;
  std::unique_ptr<ft::runner::GameSetup> setup;
  std::unique_ptr<ft::runner::WindowedLoop> loop;
  BrowserClock clock;
  std::string shownScene;
};

// Frames the page's frame-rate figure (window.fieldTripFps) averages over.
constexpr std::size_t kFpsFrames = 60;

void Frame(void* data) {
  BrowserGame& game = *static_cast<BrowserGame*>(data);
  const bool going = game.loop->Step();
  const std::int64_t frames = game.loop->FramesRun();
  if (frames == 1) std::puts("web: first frame");
  if (frames % std::int64_t(kFpsFrames) == 0) {
    const double seconds = game.loop->Stats().RecentMeanSeconds(kFpsFrames);
    EM_ASM({ window.fieldTripFps = $0; }, seconds > 0 ? 1.0 / seconds : 0.0);
  }
  const std::string& scene = game.setup->GetEngine().CurrentScene();
  if (scene != game.shownScene) {
    game.shownScene = scene;
    std::printf("web: scene %s\n", scene.c_str());
  }
  if (!going) {
    // The game's own quit: the page stays, with the last picture.
    emscripten_cancel_main_loop();
    std::puts("web: the game has ended");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const ft::runner::CommandLine commandLine = ft::runner::ParseCommandLine(argc, argv);
  if (!commandLine.options) {
    std::cerr << commandLine.message;
    return commandLine.exitCode;
  }
  const ft::runner::RunOptions& options = *commandLine.options;
  static BrowserGame game;
  ft::view::WindowOptions windowOptions;
  // The canvas fills the page; the window follows the page's size from then on.
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  windowOptions.width = width > 0 ? int(width) : options.windowWidth;
  windowOptions.height = height > 0 ? int(height) : options.windowHeight;
  if (const std::string error = game.window.Open(windowOptions); !error.empty()) {
    std::cerr << "fieldtrip: " << error << '\n';
    return 1;
  }
  game.setup = std::make_unique<ft::runner::GameSetup>(
      options, ft::runner::PlanRun(options, nullptr, "/fieldtrip"), nullptr);
  if (!game.setup->Error().empty()) {
    std::cerr << "fieldtrip: " << game.setup->Error() << '\n';
    return game.setup->ExitCode();
  }
  game.loop = std::make_unique<ft::runner::WindowedLoop>(game.setup->GetEngine(), game.window,
                                                         options.fps, false, game.clock);
  emscripten_set_main_loop_arg(Frame, &game, 0, false);
  return 0;
}
