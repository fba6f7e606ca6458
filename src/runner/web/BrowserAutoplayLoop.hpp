#pragma once
#include "runner/FrameLoop.hpp"

namespace ft::view {
class GameWindow;
}

namespace ft::runner {

// The play-tester's frames in the page: fixed frames as fast as the headless run gives them,
// with the picture drawn and handed to the browser once per animation frame. Between the two
// the tester's call stack waits for the browser (the page must return to it to show anything),
// so the game plays faster than real time and is still seen.
class BrowserAutoplayLoop : public FrameLoop {
 public:
  // Game frames run for this many milliseconds before the picture is shown.
  static constexpr double kFramesMsPerPicture = 20.0;

  BrowserAutoplayLoop(Engine& engine, view::GameWindow& window, float frameSeconds);
  // Draws the game as it stands and waits for the browser's next animation frame.
  void Show();

 protected:
  bool RunFrame() override;

 private:
  view::GameWindow& window_;
  double shownAtMs_ = 0.0;
  float unshownSeconds_ = 0.0f;  // frame time run since the last picture
};

}  // namespace ft::runner
