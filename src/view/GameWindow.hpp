#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ft {
class Engine;
}

namespace ft::view {

class GameView;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  int fps = 60;  // the loop's own cap (there is no vsync under Xvfb)
  // Saves the last frame here at the end of the run, whose frames are then drawn at a fixed
  // frame time of 1/fps without waiting for the clock.
  std::optional<std::filesystem::path> screenshot;
  // Ends the run after this many frames (a screenshot run without it draws one).
  std::optional<std::int64_t> frames;
  // Where F12 puts its screenshots.
  std::filesystem::path screenshotDir = ".";
};

// The game in a resizable window with an OpenGL ES 3.0 context: events to input, one engine
// frame per drawn frame at the measured frame time, and nothing advancing while the window is
// in the background or minimised.
class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window; an error text when no window or context can be had, else empty.
  std::string Open(const WindowOptions& options);
  // Runs until the window closes, the game quits or the screenshot run ends. Exit code.
  int Run(Engine& engine);
  // The view drawing into the window's context (tests draw single frames through it).
  GameView& View() { return *view_; }
  // Time from opening to the first frame shown, in seconds.
  double FirstFrameSeconds() const { return firstFrameSeconds_; }

 private:
  struct Loop;
  bool HandleEvent(const SDL_Event& event, Engine& engine, Loop& loop);
  void ToggleFullscreen();
  void SetBackground(bool background);
  std::string SaveScreenshot(const std::filesystem::path& file);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GameView> view_;
  std::uint64_t openedAt_ = 0;
  double firstFrameSeconds_ = 0.0;
};

// True where a window can be shown: a display, or a video driver chosen by name.
bool DisplayAvailable();

}  // namespace ft::view
