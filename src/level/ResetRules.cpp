#include "level/ResetRules.hpp"

#include <glm/geometric.hpp>

ResetCause ResetRules::Step(const ResetSample& sample, float stepSeconds) {
  const ft::Vec3 p = sample.position;
  if (p.y < groundHeight - belowMetres) return ResetCause::kBelowGround;
  if (p.x < townMin.x || p.x > townMax.x || p.z < townMin.y || p.z > townMax.y)
    return ResetCause::kOutsideTown;

  side_ = sample.up.y < uprightY ? side_ + stepSeconds : 0.0f;
  if (side_ >= sideSeconds) return ResetCause::kOnItsSide;

  // The distance counts from where the pushing began, so rocking against a wall is no progress.
  if (!sample.pushing || glm::distance(p, pushedFrom_) > pinnedMetres) {
    pushedFrom_ = p;
    pinned_ = 0.0f;
  } else {
    pinned_ += stepSeconds;
  }
  if (sample.pushing && pinned_ >= pinnedSeconds) return ResetCause::kPinned;
  return ResetCause::kNone;
}

void ResetRules::Clear() {
  side_ = 0.0f;
  pinned_ = 0.0f;
  pushedFrom_ = ft::Vec3(0.0f);
}
