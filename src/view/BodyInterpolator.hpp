#pragma once
#include <unordered_map>

#include "platform/Handle.hpp"
#include "platform/Math.hpp"

namespace ft {
class GameObject;
class World;
}  // namespace ft

namespace ft::view {

// Keeps the last two physics poses of every rigid body so that the view draws each body
// between them, at the share of a step that game time has run past the last one: a body moved
// only in fixed steps then glides at any frame rate instead of juddering.
class BodyInterpolator {
 public:
  // Records the poses after a frame of the engine; stepped tells whether a fixed step ran in it
  // (a body that did not move in a step stops gliding).
  void Capture(const World& world, bool stepped);
  // The world matrix to draw an object with: its own, moved with the interpolated pose of the
  // rigid body that carries it (itself or an ancestor).
  Mat4 DrawMatrix(const GameObject& object, float stepFraction) const;

 private:
  struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Track {
    Pose previous;
    Pose current;
    std::uint64_t seenCapture = 0;  // bodies gone since are forgotten
  };
  std::unordered_map<Handle, Track> poses_;
  std::uint64_t captures_ = 0;
};

}  // namespace ft::view
