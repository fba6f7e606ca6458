// The browser build's entry: the same set-up as a windowed run, with the frames driven by the
// browser's animation frames instead of a loop of our own (a page must return to the browser
// between frames). The page's console gets the log and a line for each scene shown; with
// --autoplay the play-tester plays every level and reports each there.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "runner/CommandLine.hpp"
#include "runner/GameSetup.hpp"
#include "runner/ScenarioRun.hpp"
#include "runner/WindowedLoop.hpp"
#include "runner/web/BrowserAutoplayLoop.hpp"
#include "view/GameView.hpp"
#include "view/GameWindow.hpp"
#include "view/web/TouchCancel.hpp"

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
  double looked = 0.0;  // every look turn read so far, on both axes
};

// Frames the end of the play-tester's run may take for the screen to settle (a fade lasts a
// fraction of a second).
constexpr int kSettleFrames = 120;

// Frames the page's frame-rate figure (window.fieldTripFps) averages over.
constexpr std::size_t kFpsFrames = 60;

EM_JS(void, SetPageInput,
      (double horizontal, double vertical, double steer, double throttle, double looked), {
        window.fieldTripInput = {horizontal, vertical, steer, throttle, looked};
      });

// What the game read from the player this frame, for the page (window.fieldTripInput): the
// walking and driving axes as held, the look turns added up (each lasts one frame).
void ShowInput(BrowserGame& game) {
  const ft::Input& in = game.setup->GetEngine().GetInput();
  game.looked += std::abs(in.GetAxis(ft::input::kLookX)) + std::abs(in.GetAxis(ft::input::kLookY));
  SetPageInput(in.GetAxis(ft::input::kHorizontal), in.GetAxis(ft::input::kVertical),
               in.GetAxis(ft::input::kSteer), in.GetAxis(ft::input::kThrottle), game.looked);
}

// Whether no fade is over the screen (window.fieldTripSettled): the page's drivers take their
// pictures once it holds.
void ShowSettled(ft::view::GameWindow& window) {
  EM_ASM({ window.fieldTripSettled = $0 == 0; }, window.View().ShowsFade() ? 1 : 0);
}

void Frame(void* data) {
  BrowserGame& game = *static_cast<BrowserGame*>(data);
  const bool going = game.loop->Step();
  ShowInput(game);
  ShowSettled(game.window);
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
  // The build can let a call stack wait for the browser (the play-tester's): SDL would then
  // wait inside every frame's swap too, from stacks that cannot.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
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
  ft::view::WatchTouchCancel();
  const ft::runner::RunPlan plan = ft::runner::PlanRun(options, nullptr, "/fieldtrip");
  game.setup = std::make_unique<ft::runner::GameSetup>(options, plan, nullptr);
  if (!game.setup->Error().empty()) {
    std::cerr << "fieldtrip: " << game.setup->Error() << '\n';
    return game.setup->ExitCode();
  }
  if (options.autoplay) {
    // Faster than real time, as the headless play-through: the page waits in here between
    // pictures, and the report goes to the console.
    ft::runner::BrowserAutoplayLoop loop(game.setup->GetEngine(), game.window, plan.frameSeconds);
    const int code = ft::runner::PlayAutoplay(game.setup->GetEngine(), loop,
                                              ft::runner::kAutoplayReadingSeconds, std::cout);
    // The screen the tester left for has started (the level selector paints its buttons as it
    // starts) and the last level's fade has eased out before the last picture: no frames run
    // after this one.
    for (int frame = 0; frame < kSettleFrames && (frame == 0 || game.window.View().ShowsFade());
         ++frame) {
      loop.Step();
      loop.Show();
    }
    ShowSettled(game.window);
    std::printf("web: autoplay ended with code %d\n", code);
    return code;
  }
  game.loop = std::make_unique<ft::runner::WindowedLoop>(game.setup->GetEngine(), game.window,
                                                         options.fps, false, game.clock);
  emscripten_set_main_loop_arg(Frame, &game, 0, false);
  return 0;
}
