/*
 * Derives progress from the scene on each call instead of storing a step counter, so a goal that
 * is switched off or being removed moves the level on.
 */
#include "level/LevelSteps.hpp"

#include <limits>

namespace {
bool Standing(const ft::ObjectRef& goal) {
  const ft::GameObject* o = goal.Get();
  return o && o->ActiveInHierarchy() && !o->IsRemoving();
}
}  // namespace

const LevelSteps::Step* LevelSteps::Current() const {
  // Searched from the last step back: with goals standing in steps 0 and 2, step 2 wins. The
  // pointer returned aims into Steps, so it must not outlive a change to that vector.
  for (auto step = Steps.rbegin(); step != Steps.rend(); ++step)
    for (const ft::ObjectRef& goal : step->Goals)
      if (Standing(goal)) return &*step;
  return nullptr;
}

ft::GameObject* LevelSteps::NearestGoal(const Step& step, ft::Vec3 from) {
  ft::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const ft::ObjectRef& goal : step.Goals) {
    if (!Standing(goal)) continue;
    const ft::Vec3 d = goal->transform().Position() - from;
    // Squared distance gives the same order without a root.
    const float distance = glm::dot(d, d);
    if (distance < best) {
      best = distance;
      nearest = goal.Get();
    }
  }
  return nearest;
}

void LevelSteps::Step::Bind(ft::Binder<Step>& b) {
  b.Field("Text", &Step::Text).Field("Goals", &Step::Goals);
}

void LevelSteps::Bind(ft::Binder<LevelSteps>& b) {
  b.Field("Steps", &LevelSteps::Steps);
}
FT_REGISTER_COMPONENT(LevelSteps);
