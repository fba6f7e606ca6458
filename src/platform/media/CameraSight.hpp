#pragma once
#include "platform/Math.hpp"

namespace ft {

class Engine;

// Keeps a following camera (the walking camera behind the player, the driving camera behind the
// car) in sight of what it follows, one place a frame. It looks along the line from the followed
// head to the camera's wanted place. Something low in the way (a hedge, a fence, a parked car) it
// rises over, swinging up round the head until the line passes over it, so the child keeps a view
// of the way ahead rather than of the back of a head; from there it eases down again as the way
// clears. Something taller (a house wall) it stands in front of, at the first fixed solid on the
// way.
class CameraSight {
 public:
  struct Room {
    float radius = 0.3f;  // kept between the camera and a wall
    // How much higher than the wanted place the top of what it looks over may be: hedges and
    // fences are looked over, a house wall is not (the camera would end in its roof).
    float maxRise = 0.5f;
  };

  // Where the camera stands this frame, `seconds` after the last.
  Vec3 Place(Engine& engine, Vec3 head, Vec3 wanted, Room room, float seconds);

 private:
  float rise_ = 0.0f;  // radians swung up, eased back down
};

}  // namespace ft
