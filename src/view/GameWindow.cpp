#include "view/GameWindow.hpp"

#include "view/Gl.hpp"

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

namespace {

// Events a person makes: one of them brings a window back that the platform never told of
// its focus coming back (a desktop without a window manager).
bool IsInput(Uint32 type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  audio_.reset();
  view_.reset();
  input_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

std::string GameWindow::Open(const WindowOptions& options) {
  options_ = options;
  // SDL's own handlers turn SIGINT and SIGTERM into a quit event, which closes the window.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // a missing gamepad layer leaves the keyboard
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // At the screen's own pixels where it has more than one per point (a tablet's browser, a
  // high-density laptop): drawing uses the drawable size, pointers the window's.
  int width = options.width, height = options.height;
  if (SDL_Rect usable{}; options.fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                         usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  window_ =
      SDL_CreateWindow("Field Trip", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return std::string("no window: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
  SDL_GL_SetSwapInterval(0);  // the runner's loop keeps its own rate
  view_ = std::make_unique<GameView>();
  input_ = std::make_unique<InputRouter>();
  if (options.sound) audio_ = std::make_unique<AudioOut>();
  return {};
}

void GameWindow::ToggleFullscreen() {
  // A borderless window the size of its display, not the window manager's full-screen state:
  // a desktop without a window manager never grants that state, while SDL would already report
  // the screen's size and draw past the window's real edges.
  if (fullscreen_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  }
  fullscreen_ = !fullscreen_;
}

void GameWindow::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (audio_) audio_->SetPaused(background);
  input_->ReleaseAll();
}

void GameWindow::WaitForEvent(int timeoutMs) {
  // Taken, not peeked: a peek leaves SDL's end-of-pump marker first in the queue, and the next
  // pump would stop at it before the event that ended the wait.
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeoutMs)) HandleEvent(e);
}

void GameWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetBackground(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      SetBackground(false);
      showsLastDrawn_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      showsLastDrawn_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

void GameWindow::HandleEvent(const SDL_Event& e) {
  if (IsInput(e.type)) SetBackground(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const UiLayout layout(w, h);
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(e.window);
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_F3:
          readoutShown_ = !readoutShown_;
          return;
        case SDL_SCANCODE_F11:
          return ToggleFullscreen();
        case SDL_SCANCODE_F12:
          screenshotRequested_ = true;
          return;
        case SDL_SCANCODE_M:
          if (audio_) audio_->SetMuted(!audio_->Muted());
          return;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (auto tap = view_->Overlay().Press(
              layout.ToReference({float(e.button.x), float(e.button.y)}), layout))
        return input_->Queue(*tap);
      break;
    case SDL_FINGERDOWN:
      if (auto tap = view_->Overlay().Press(
              layout.ToReference({e.tfinger.x * float(w), e.tfinger.y * float(h)}), layout))
        return input_->Queue(*tap);
      break;
    default:
      break;
  }
  input_->OnEvent(e, layout, view_->Widgets());
}

void GameWindow::WriteInput(Engine& engine, float frameSeconds) {
  input_->Write(engine.GetInput(), frameSeconds);
}

bool GameWindow::Draw(Engine& engine, const std::string& readout, bool windowShowsLast) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return view_->Render(engine, w, h, *input_, viewSeconds_, readout, windowShowsLast);
}

std::string GameWindow::SaveDrawn(const std::filesystem::path& file) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return WritePng(file, GameView::ReadPixels(w, h));
}

void GameWindow::Present(Engine& engine, float frameSeconds, bool stepped,
                         const std::string& readout) {
  viewSeconds_ += frameSeconds;
  if (audio_) audio_->Update(engine);
  view_->AfterFrame(engine, stepped, viewSeconds_);
  // A frame the window already shows (a dialog over a level held still) is neither drawn nor
  // swapped: the front buffer keeps it. A screenshot needs it drawn.
  if (!Draw(engine, readout, showsLastDrawn_ && !screenshotRequested_)) return;
  if (screenshotRequested_) {
    screenshotRequested_ = false;
    const std::filesystem::path file =
        options_.screenshotDir / ("fieldtrip-" + std::to_string(++shots_) + ".png");
    const std::string error = SaveDrawn(file);
    std::cerr << "fieldtrip: " << (error.empty() ? "screenshot saved to " + file.string() : error)
              << '\n';
  }
  SDL_GL_SwapWindow(window_);
  showsLastDrawn_ = true;
}

std::string GameWindow::SaveScreenshot(Engine& engine, const std::filesystem::path& file) {
  // Drawn but not shown: the window no longer holds what was drawn last.
  Draw(engine, {}, false);
  showsLastDrawn_ = false;
  return SaveDrawn(file);
}

Vec2 GameWindow::WindowPoint(Vec2 reference) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const ScreenRect r = UiLayout(w, h).ToWindow({reference.x, reference.y, 0.0f, 0.0f});
  return {r.x, float(h) - r.y};
}

}  // namespace ft::view
