#pragma once
#include "level/GoalWay.hpp"
#include "level/LevelSteps.hpp"
#include "platform/Component.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/MiniMap.hpp"

// Shows the way to the playing level's current goal: the step's line on screen, an arrow over
// whoever the player steers (the minimap's target) with its flat side to the camera, a tall glow
// standing on the goal, and the goal marked on the minimap. With no step left all of them go
// away. On foot the arrow turns toward the next corner of the walkable way, so it leads round a
// hedge to its opening rather than into it; over the car, which keeps to the roads, and where
// there is no way to follow, it points straight at the goal.
class GoalGuide : public ft::Component {
 public:
  ft::Ref<ft::MiniMap> Map;
  // The in-level controls' canvas: the way is shown while it is, that is while the level plays.
  ft::Ref<ft::Canvas> PlayCanvas;
  ft::Ref<ft::Text> StepLine;
  ft::ObjectRef Arrow;
  ft::ObjectRef Beacon;
  // The player's car: the arrow over it sits lower and larger than over the walker.
  ft::ObjectRef Car;
  // Metres above the followed one's origin: over the walker's head, or just over the car's roof.
  float ArrowHeight = 2.3f;
  float ArrowHeightInCar = 1.8f;
  // The arrow's size on foot, a share of its size over the car: the walking camera is closer.
  float ArrowSizeOnFoot = 0.6f;
  // How far the arrow's nose rises when it points straight away from the camera (and dips
  // when it points straight at it).
  float TiltDegrees = 35.0f;
  // Within this many metres of the goal its glow is put out: up close it would hide the goal.
  float BeaconNearMetres = 4.0f;
  // How quickly the arrow swings round: the turn still to make dies away at this rate a second,
  // so it sweeps round a corner in a fraction of a second instead of jumping; for a new goal it
  // turns at once.
  float TurnPerSecond = 6.0f;

  void LateUpdate() override;
  // The goal shown now, or null.
  ft::GameObject* Goal() const;

  static void Bind(ft::Binder<GoalGuide>& b);

 private:
  struct Way {
    const LevelSteps::Step* step = nullptr;
    ft::GameObject* goal = nullptr;
  };
  Way Find() const;
  void Show(const ft::GameObject& followed, const Way& way);
  // The level way the arrow points now, turned part of the way toward `toward`.
  ft::Vec3 Heading(const Way& way, ft::Vec3 toward);
  ft::Quat ArrowRotation(ft::Vec3 at, ft::Vec3 flat) const;
  void Hide();

  GoalWay way_;
  ft::ObjectRef headingGoal_;  // the goal the heading was turned for
  float headingYaw_ = 0.0f;
};
