#pragma once
#include <optional>

#include "autoplay/Controls.hpp"
#include "autoplay/Sight.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

class Walking;

// Fights off the creatures that come for the player or their companions: goes up to the
// nearest one coming close, faces it and strikes as often as a strike comes round.
class Fighting {
 public:
  // The chaser to fight now, if one comes near the player or a companion.
  static std::optional<Vec3> Threat(const Sight& sight);
  // The controls for this frame against the chaser at `chaser`.
  Controls Against(Engine& engine, Walking& walking, const Body& me, Vec3 chaser);

 private:
  double struckAt_ = -1e9;
  float roundSide_ = 1.0f;  // the way round a companion in the way
  double roundSince_ = 0.0;
};

}  // namespace ft::autoplay
