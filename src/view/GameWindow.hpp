#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Math.hpp"

namespace ft {
class Engine;
}

namespace ft::view {

class AudioOut;
class GameView;
class InputRouter;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  // Where F12 puts its screenshots.
  std::filesystem::path screenshotDir = ".";
  // Sound and speech out; tests that only look at pictures go without.
  bool sound = true;
  // A size nobody chose shrinks to the screen's usable area where it is larger: the default
  // 1280x720 on a small or upright screen would open with its edges, and the buttons there, off
  // the screen.
  bool fitScreen = false;
};

// The game's resizable window with an OpenGL ES 3.0 context: it turns events into queued input
// and window state, and draws and shows frames. The loop that drives it is the runner's.
class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window; an error text when no window or context can be had, else empty.
  std::string Open(const WindowOptions& options);

  // Takes every waiting event: closing, focus, F3, F11, F12 and M change the window's state,
  // the rest become input for the next frame.
  void PumpEvents();
  // Waits up to timeoutMs for an event and takes it (in the background).
  void WaitForEvent(int timeoutMs);
  // The close button was pressed, or the process was asked to end (SIGTERM, SIGINT).
  bool CloseRequested() const { return closeRequested_; }
  // Out of focus, minimised or hidden: as a phone does with an app in the background, nothing
  // advances and nothing sounds until it comes back.
  bool InBackground() const { return background_; }
  // F3 shows the frame-rate readout.
  bool ReadoutShown() const { return readoutShown_; }

  // Writes this frame's held input and queued presses into the engine.
  void WriteInput(Engine& engine, float frameSeconds);
  // After the engine's frame: the sound, the bodies, the picture (with the readout text when
  // not empty), an F12 screenshot, then the frame is shown.
  void Present(Engine& engine, float frameSeconds, bool stepped, const std::string& readout);
  // Draws the current state once more and saves it as a PNG; an error text, else empty.
  std::string SaveScreenshot(Engine& engine, const std::filesystem::path& file);

  // A point of the 1920x1080 reference canvas in window pixels, origin top-left, as pointer
  // events carry it.
  Vec2 WindowPoint(Vec2 reference) const;
  Uint32 WindowId() const { return SDL_GetWindowID(window_); }
  // The view drawing into the window's context (tests draw single frames through it).
  GameView& View() { return *view_; }

 private:
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void SetBackground(bool background);
  void ToggleFullscreen();
  // Draws the frame; false when the window already shows it and the caller lets it stand.
  bool Draw(Engine& engine, const std::string& readout, bool windowShowsLast);
  std::string SaveDrawn(const std::filesystem::path& file);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GameView> view_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<AudioOut> audio_;
  bool closeRequested_ = false;
  bool background_ = false;
  bool readoutShown_ = false;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before it filled the screen
  bool screenshotRequested_ = false;
  // The window shows the last frame drawn: it was swapped to the front, and nothing has
  // uncovered, resized or drawn over the window since.
  bool showsLastDrawn_ = false;
  int shots_ = 0;
  double viewSeconds_ = 0.0;  // the view's clock: fades and ad countdowns
};

}  // namespace ft::view
