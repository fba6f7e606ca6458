#pragma once
#include <optional>

#include "autoplay/Controls.hpp"
#include "autoplay/Driving.hpp"
#include "autoplay/Fighting.hpp"
#include "autoplay/Sight.hpp"
#include "autoplay/Walking.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

// What a child who follows the step line and the goal arrow does at each moment of a level:
// reads a box and presses on, takes an action button as it shows, gets into the car for a
// driving step and out of it for one on foot, drives or walks to the goal, and fights off what
// comes near.
class Strategy {
 public:
  // A button to press once it has been on screen a while, and the controls held meanwhile.
  struct Move {
    const ShownButton* press = nullptr;
    double afterSeconds = 0.0;
    Controls controls;
  };

  // readingSeconds: how long a box is read before its button is pressed.
  Strategy(Engine& engine, RoadGraph roads, double readingSeconds)
      : engine_(engine), driving_(std::move(roads)), readingSeconds_(readingSeconds) {}

  Move Decide(const Sight& sight);

 private:
  Move InCar(const Sight& sight, bool drive);
  Move OnFoot(const Sight& sight, bool drive);

  Engine& engine_;
  Walking walking_;
  Driving driving_;
  Fighting fighting_;
  double readingSeconds_ = 0.5;
};

}  // namespace ft::autoplay
