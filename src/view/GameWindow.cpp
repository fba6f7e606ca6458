#include "view/GameWindow.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/Engine.hpp"
#include "view/AudioOut.hpp"
#include "view/GameView.hpp"
#include "view/InputRouter.hpp"
#include "view/PngWriter.hpp"
#include "view/UiLayout.hpp"

namespace ft::view {

// What one run of the loop keeps between frames.
struct GameWindow::Loop {
  InputRouter input;
  std::unique_ptr<AudioOut> audio;
  bool running = true;
  bool background = false;
  bool screenshotRequested = false;
  double viewSeconds = 0.0;  // the view's clock: fades and ad countdowns
  int shots = 0;
};

bool DisplayAvailable() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  view_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

std::string GameWindow::Open(const WindowOptions& options) {
  options_ = options;
  openedAt_ = SDL_GetPerformanceCounter();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // a missing gamepad layer leaves the keyboard
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  window_ =
      SDL_CreateWindow("Field Trip", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window_) return std::string("no window: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
  SDL_GL_SetSwapInterval(0);  // the loop keeps its own rate
  view_ = std::make_unique<GameView>();
  return {};
}

void GameWindow::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string GameWindow::SaveScreenshot(const std::filesystem::path& file) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return WritePng(file, GameView::ReadPixels(w, h));
}

bool GameWindow::HandleEvent(const SDL_Event& e, Engine& engine, Loop& loop) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const UiLayout layout(w, h);
  switch (e.type) {
    case SDL_QUIT:
      loop.running = false;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          loop.background = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          loop.background = false;
          break;
        default:
          break;
      }
      return true;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) return ToggleFullscreen(), true;
      if (e.key.keysym.scancode == SDL_SCANCODE_F12) return loop.screenshotRequested = true, true;
      if (e.key.keysym.scancode == SDL_SCANCODE_M && loop.audio) {
        loop.audio->SetMuted(!loop.audio->Muted());
        return true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          view_->Overlay().Press(engine, layout.ToReference({float(e.button.x), float(e.button.y)}),
                                 layout))
        return true;
      break;
    case SDL_FINGERDOWN:
      if (view_->Overlay().Press(
              engine, layout.ToReference({e.tfinger.x * float(w), e.tfinger.y * float(h)}), layout))
        return true;
      break;
    default:
      break;
  }
  loop.input.OnEvent(e, layout, view_->Widgets());
  return true;
}

int GameWindow::Run(Engine& engine) {
  Loop loop;
  loop.audio = std::make_unique<AudioOut>();
  const bool screenshotRun = options_.screenshot.has_value();
  const double frameSeconds = 1.0 / std::max(options_.fps, 1);
  const std::uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  std::uint64_t last = SDL_GetPerformanceCounter();
  std::int64_t frames = 0;
  bool wasBackground = false;
  while (loop.running && !engine.Services().QuitRequested()) {
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine, loop);
    if (loop.background != wasBackground) {
      // As a phone does with an app in the background: nothing advances, nothing sounds.
      loop.audio->SetPaused(loop.background);
      loop.input.ReleaseAll();
      wasBackground = loop.background;
    }
    if (loop.background && !screenshotRun) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const double measured = double(frameStart - last) / double(ticksPerSecond);
    last = frameStart;
    const float dt =
        float(screenshotRun ? frameSeconds : std::min(measured, double(Engine::kMaxFrameTime)));
    loop.input.Write(engine.GetInput(), dt);
    const float before = engine.FixedStepFraction();
    engine.Frame(dt);
    const bool stepped = before + engine.DeltaTime() / Engine::kFixedStep >= 1.0f - 1e-4f;
    loop.viewSeconds += dt;
    loop.audio->Update(engine.GetWorld(), engine.Time());
    view_->AfterFrame(engine, stepped, loop.viewSeconds);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    view_->Render(engine, w, h, loop.input, loop.viewSeconds);
    ++frames;
    if (frames == 1)
      firstFrameSeconds_ = double(SDL_GetPerformanceCounter() - openedAt_) / double(ticksPerSecond);
    if (frames >= options_.frames.value_or(screenshotRun ? 1 : -1) &&
        (screenshotRun || options_.frames)) {
      if (!screenshotRun) return 0;
      const std::string error = SaveScreenshot(*options_.screenshot);
      if (!error.empty()) std::cerr << "fieldtrip: " << error << '\n';
      return error.empty() ? 0 : 1;
    }
    if (loop.screenshotRequested) {
      loop.screenshotRequested = false;
      const std::filesystem::path file =
          options_.screenshotDir / ("fieldtrip-" + std::to_string(++loop.shots) + ".png");
      const std::string error = SaveScreenshot(file);
      std::cerr << "fieldtrip: " << (error.empty() ? "screenshot saved to " + file.string() : error)
                << '\n';
    }
    SDL_GL_SwapWindow(window_);
    if (screenshotRun) continue;
    // The frame-rate cap: sleep most of the rest of the frame, then wait out the last bit.
    const std::uint64_t due = frameStart + std::uint64_t(frameSeconds * double(ticksPerSecond));
    // The clock is read once per pass, so a deadline passed between two reads cannot wrap.
    for (std::uint64_t now = SDL_GetPerformanceCounter(); now < due;
         now = SDL_GetPerformanceCounter()) {
      const double left = std::min(double(due - now) / double(ticksPerSecond), frameSeconds);
      if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
    }
  }
  return 0;
}

}  // namespace ft::view
