#pragma once
#include <vector>

#include "platform/Math.hpp"

namespace ft {
class GameObject;
}

// The roads and paths of the town as straight strips, to put a lost car or walker back on the
// nearest one, facing along it.
class RoadStrips {
 public:
  struct Strip {
    ft::Vec3 centre{0.0f};             // on the strip's top surface
    ft::Vec3 along{0.0f, 0.0f, 1.0f};  // unit, level
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
  };
  struct Placement {
    ft::Vec3 position{0.0f};  // on the centre line, at the top surface
    ft::Vec3 facing{0.0f, 0.0f, 1.0f};
  };

  // Each child of each group is a strip: a box as long and wide as its scale, its top at the
  // object's height plus half its scale.
  static RoadStrips FromGroups(const std::vector<const ft::GameObject*>& groups);
  void Add(const Strip& strip) { strips_.push_back(strip); }
  bool Empty() const { return strips_.empty(); }
  const std::vector<Strip>& Strips() const { return strips_; }

  // The point of the nearest strip's centre line (kept `endMargin` from its ends), facing along
  // the strip the way closest to `heading`.
  Placement Nearest(ft::Vec3 from, ft::Vec3 heading, float endMargin) const;

 private:
  std::vector<Strip> strips_;
};
