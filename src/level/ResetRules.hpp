#pragma once
#include <deque>
#include <utility>

#include "platform/Math.hpp"

// Why something in the town has to be put back on a road.
enum class ResetCause { kNone, kBelowGround, kOutsideTown, kOnItsSide, kPinned };

// What the reset rules look at once per fixed step.
struct ResetSample {
  ft::Vec3 position{0.0f};
  ft::Vec3 up{0.0f, 1.0f, 0.0f};  // the object's up axis
  bool pushing = false;           // a drive pedal is held and the body is free to move
};

// Decides when a car or a walker is lost: below the ground or outside the town's edges at once,
// on its side after a while, and pinned when a pedal has been held for a while without getting
// anywhere (against a wall, wedged on a tree).
class ResetRules {
 public:
  float groundHeight = 0.0f;
  float belowMetres = 1.0f;  // this far under the ground is below it
  float sideSeconds = 2.0f;
  float uprightY = 0.3f;  // the up axis this far above level counts as upright
  float pinnedSeconds = 3.0f;
  float pinnedMetres = 2.0f;  // getting less far than this while pushing is not moving
  ft::Vec2 townMin{-1e9f};    // the town's ground plan (x, z)
  ft::Vec2 townMax{1e9f};

  // Takes one sample `stepSeconds` after the last and says whether to reset now.
  ResetCause Step(const ResetSample& sample, float stepSeconds);
  // Forgets the timers (after a reset, or when the watched thing leaves play).
  void Clear();

 private:
  float side_ = 0.0f;
  float pushing_ = 0.0f;  // seconds the pedal has been held
  // Where the body was over the last `pinnedSeconds` of pushing, by the pushing clock.
  std::deque<std::pair<float, ft::Vec3>> pushedAt_;
};
