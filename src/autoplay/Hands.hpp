#pragma once
#include "autoplay/Controls.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

class Frames;
struct ShownButton;

// The player's hands on the game's input, the way a scenario's steps reach it: the input names
// written for the next frame, and presses of on-screen buttons through the frames (a click at
// the button's place on screen in a window).
class Hands {
 public:
  Hands(Engine& engine, Frames& frames) : engine_(engine), frames_(frames) {}

  // Holds these controls from the next frame on.
  void Hold(const Controls& controls);
  // Lets go of everything.
  void Release() { Hold(Controls{}); }
  // Presses a button on screen; the press reaches it in the next frame.
  void Press(const ShownButton& button);

 private:
  Engine& engine_;
  Frames& frames_;
};

}  // namespace ft::autoplay
