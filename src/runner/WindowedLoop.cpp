/*
 * Drives the engine from the window's events and a clock. A frame pumps events, settles its frame
 * time, writes the input, runs the engine and presents the picture, then waits for the pacer
 * unless frames are fixed. Clicks made by code are queued as SDL mouse events, so they take the
 * same path as a player's.
 */
#include "runner/WindowedLoop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/Engine.hpp"
#include "platform/ui/RectTransform.hpp"
#include "view/GameWindow.hpp"

namespace ft::runner {

namespace {
// How long the background waits for an event before it looks again.
constexpr int kBackgroundWaitMs = 100;
// Frames the readout averages over.
constexpr std::size_t kReadoutFrames = 30;

void PushMouse(Uint32 type, Uint32 windowId, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
    e.motion.x = int(at.x);
    e.motion.y = int(at.y);
  } else {
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(at.x);
    e.button.y = int(at.y);
  }
  SDL_PushEvent(&e);
}
}  // namespace

// An fps below 1 counts as 1, which keeps both divisions finite.
WindowedLoop::WindowedLoop(Engine& engine, view::GameWindow& window, int fps, bool fixedFrames,
                           FramePacer::Clock& clock)
    : FrameLoop(engine, 1.0f / float(std::max(fps, 1))),
      window_(window),
      clock_(clock),
      pacer_(clock, 1.0 / double(std::max(fps, 1))),
      fixedFrames_(fixedFrames) {
  pacer_.BeginFrame();
}

bool WindowedLoop::Quit() const {
  return window_.CloseRequested() || FrameLoop::Quit();
}

bool WindowedLoop::RunFor(double seconds) {
  // The target counts from the time already run: after 2 s, RunFor(3) ends at 5 s. The tiny slack
  // keeps rounding in the sum from costing an extra frame.
  const double until = elapsedSeconds_ + seconds - 1e-9;
  while (elapsedSeconds_ < until)
    if (!Step()) return false;
  return !Quit();
}

void WindowedLoop::Press(const GameObject& button) {
  const RectTransform* rect = button.Get<RectTransform>();
  if (!rect) return;
  const RectTransform::Rect r = rect->ScreenRect();
  ClickAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

void WindowedLoop::ClickAt(Vec2 reference) {
  const Vec2 at = window_.WindowPoint(reference);
  // The motion goes first, so the pointer is over the target before the button goes down.
  PushMouse(SDL_MOUSEMOTION, window_.WindowId(), at);
  PushMouse(SDL_MOUSEBUTTONDOWN, window_.WindowId(), at);
  PushMouse(SDL_MOUSEBUTTONUP, window_.WindowId(), at);
}

std::string WindowedLoop::Readout() const {
  const double seconds = stats_.RecentMeanSeconds(kReadoutFrames);
  char text[64];
  // A mean of 0.020 s reads "50 fps  20.0 ms"; a mean of zero prints 0 fps instead of dividing by
  // it.
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", seconds > 0 ? 1.0 / seconds : 0.0,
                seconds * 1e3);
  return text;
}

bool WindowedLoop::RunFrame() {
  window_.PumpEvents();
  if (window_.CloseRequested()) return false;
  // Fixed-frame runs skip this branch and keep drawing in the background.
  if (window_.InBackground() && !fixedFrames_) {
    window_.WaitForEvent(kBackgroundWaitMs);
    // The time away is no frame's time.
    pacer_.BeginFrame();
    // Forgetting the last picture keeps the pause out of the statistics.
    lastShown_.reset();
    return false;
  }
  const double measured = pacer_.BeginFrame();
  const float frameSeconds =
      fixedFrames_ ? FrameSeconds() : float(std::min(measured, double(Engine::kMaxFrameTime)));
  window_.WriteInput(engine_, frameSeconds);
  // Read before Frame, which moves the fraction on.
  const float before = engine_.FixedStepFraction();
  engine_.Frame(frameSeconds);
  // Tells whether the frame reached a fixed step: 0.7 of a step pending plus 0.4 makes 1.1, so it
  // did; 0.7 plus 0.2 does not. The small margin absorbs float rounding.
  const bool stepped = before + engine_.DeltaTime() / Engine::kFixedStep >= 1.0f - 1e-4f;
  elapsedSeconds_ += frameSeconds;
  window_.Present(engine_, frameSeconds, stepped, window_.ReadoutShown() ? Readout() : "");
  // The time between two frames shown, as the player sees it (the first one's drawing,
  // before anything is on screen, is no such time).
  const std::int64_t shown = clock_.NowNanoseconds();
  if (lastShown_) stats_.Add(double(shown - *lastShown_) * 1e-9);
  lastShown_ = shown;
  if (!fixedFrames_) pacer_.WaitForNextFrame();
  return true;
}

}  // namespace ft::runner
