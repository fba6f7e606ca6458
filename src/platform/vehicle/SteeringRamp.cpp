/*
 * Moves the steering linearly: a 0.1 s step changes it by at most 0.3, without overshooting the
 * target.
 */
#include "platform/vehicle/SteeringRamp.hpp"

#include <algorithm>

namespace ft {

float SteeringRamp::Step(float wanted, float stepSeconds) {
  const float target = std::clamp(wanted, -1.0f, 1.0f);
  const float reach = std::max(stepSeconds, 0.0f) / kRampSeconds;
  value_ += std::clamp(target - value_, -reach, reach);
  return value_;
}

}  // namespace ft
