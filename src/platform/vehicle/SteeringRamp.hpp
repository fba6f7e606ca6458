#pragma once

namespace ft {

// Eases the steering input towards where the keys, buttons or stick point: a held key turns the
// wheel from the centre to full lock in `rampSeconds`, and let go the wheel returns to the
// centre just as smoothly, so a tap turns a little and a held key turns fully.
class SteeringRamp {
 public:
  static constexpr float kRampSeconds = 1.0f / 3.0f;

  // Moves the eased value towards `wanted` (clamped to -1..1) over `stepSeconds`; returns it.
  float Step(float wanted, float stepSeconds);
  float Value() const { return value_; }
  void Reset() { value_ = 0.0f; }

 private:
  float value_ = 0.0f;
};

}  // namespace ft
