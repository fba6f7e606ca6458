#pragma once

namespace ft {
class GameObject;
}

namespace ft::autoplay {

// The running game as the tester reaches it: one frame at a time, and a finger on its screen.
// The runner's frame loop stands behind it, headless or in the window (where a press is a click
// at the button's place), as it does for a scenario.
class Frames {
 public:
  virtual ~Frames() = default;
  // Runs one frame with the input as written; false once the game is over.
  virtual bool Step() = 0;
  // Presses a button on screen; the press reaches it in the next frame.
  virtual void Press(const GameObject& button) = 0;
};

}  // namespace ft::autoplay
