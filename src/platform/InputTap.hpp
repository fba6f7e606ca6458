#pragma once

namespace ft {

class Input;

// Sees a frame's input before the engine takes it: a recorder writes it down, a replay puts
// back what was recorded. Whoever drives the frames (a window, the headless loop, a scenario),
// the input passes here.
class InputTap {
 public:
  virtual ~InputTap() = default;
  // Called first in a frame, with the input as its writers left it; returns the frame time
  // the frame runs with.
  virtual float BeforeFrame(Input& input, float realSeconds) = 0;
};

}  // namespace ft
