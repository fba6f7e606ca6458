#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"

// One level's way through, in order: each step a short line for the screen and the goals that
// finish it (checkpoints, targets or people of the level).
class LevelSteps : public ft::Component {
 public:
  struct Step {
    std::string Text;
    std::vector<ft::ObjectRef> Goals;
    static void Bind(ft::Binder<Step>& b);
  };
  std::vector<Step> Steps;

  // The step being played, or null once none is left. Objectives open forward, so it is the
  // latest step with a goal still standing: a caught runner stays in the scene after his step.
  const Step* Current() const;
  // The step's goal still standing nearest to a place, or null.
  static ft::GameObject* NearestGoal(const Step& step, ft::Vec3 from);

  static void Bind(ft::Binder<LevelSteps>& b);
};
