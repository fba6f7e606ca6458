#pragma once
#include "level/LevelSteps.hpp"
#include "platform/Component.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/MiniMap.hpp"

// Shows the way to the playing level's current goal: the step's line on screen, an arrow over
// whoever the player steers (the minimap's target) turned toward the goal with its flat side to
// the camera, a tall glow standing on the goal, and the goal marked on the minimap. With no step
// left all of them go away.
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
  float BeaconNearMetres = 10.0f;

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
  ft::Quat ArrowRotation(ft::Vec3 at, ft::Vec3 goal) const;
  void Hide();
};
