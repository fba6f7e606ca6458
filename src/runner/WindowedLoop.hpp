#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Math.hpp"

#include "runner/FrameLoop.hpp"
#include "runner/FramePacer.hpp"

namespace ft::view {
class GameWindow;
}

namespace ft::runner {

// The game in its window, one drawn frame per engine frame: events become input, the engine
// runs the real time measured since the last frame, the view draws, and the pacer holds the
// frame-rate cap. In the background it waits for events and runs no frame.
class WindowedLoop : public FrameLoop {
 public:
  // fixedFrames: every frame is 1/fps of frame time and nothing waits for the clock (a
  // screenshot run, the same picture on any machine).
  WindowedLoop(Engine& engine, view::GameWindow& window, int fps, bool fixedFrames,
               FramePacer::Clock& clock = SteadyClock());

  // Runs frames until that much frame time has gone to the engine (a partial frame counts).
  bool RunFor(double seconds) override;
  bool Quit() const override;
  // A left click at the button's centre on screen, through the event queue and hit-testing.
  void Press(const GameObject& button) override;
  // A left click at a point of the 1920x1080 reference canvas, as mouse events in the queue.
  void ClickAt(Vec2 reference);

 protected:
  bool RunFrame() override;

 private:
  std::string Readout() const;

  view::GameWindow& window_;
  FramePacer::Clock& clock_;
  FramePacer pacer_;
  bool fixedFrames_ = false;
  double elapsedSeconds_ = 0.0;            // frame time given to the engine so far
  std::optional<std::int64_t> lastShown_;  // when the last frame was shown, nanoseconds
};

}  // namespace ft::runner
