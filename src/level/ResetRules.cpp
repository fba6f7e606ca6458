#include "level/ResetRules.hpp"

#include <glm/geometric.hpp>

ResetCause ResetRules::Step(const ResetSample& sample, float stepSeconds) {
  const ft::Vec3 p = sample.position;
  if (p.y < groundHeight - belowMetres) return ResetCause::kBelowGround;
  if (p.x < townMin.x || p.x > townMax.x || p.z < townMin.y || p.z > townMax.y)
    return ResetCause::kOutsideTown;

  side_ = sample.up.y < uprightY ? side_ + stepSeconds : 0.0f;
  if (side_ >= sideSeconds) return ResetCause::kOnItsSide;

  if (!sample.pushing) {
    pushing_ = 0.0f;
    pushedAt_.clear();
    return ResetCause::kNone;
  }
  pushing_ += stepSeconds;
  pushedAt_.emplace_back(pushing_, p);
  while (pushedAt_.front().first < pushing_ - pinnedSeconds) pushedAt_.pop_front();
  if (pushing_ < pinnedSeconds) return ResetCause::kNone;
  // Pinned when nowhere in the whole wait was the body farther off: rocking against a wall, or
  // creeping along it, is no progress.
  for (const auto& sampled : pushedAt_)
    if (glm::distance(sampled.second, p) > pinnedMetres) return ResetCause::kNone;
  return ResetCause::kPinned;
}

void ResetRules::Clear() {
  side_ = 0.0f;
  pushing_ = 0.0f;
  pushedAt_.clear();
}
