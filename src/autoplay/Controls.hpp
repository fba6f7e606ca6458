#pragma once

namespace ft::autoplay {

// What the player's hands hold for the next frame: the stick, the touch pad's drag, the pedals
// and the wheel, and the buttons held or tapped.
struct Controls {
  float horizontal = 0.0f;
  float vertical = 0.0f;
  float look = 0.0f;  // the touch pad's drag this frame
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  bool sprint = false;  // Sprint held
  bool strike = false;  // Fire1 tapped
  bool jump = false;    // Jump tapped
};

}  // namespace ft::autoplay
