#include "level/GoalWay.hpp"

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/navigation/NavMesh.hpp"

namespace {
// At a corner, whatever is in sight from it: a way that runs along the mesh's rim is not seen
// clear from every point on that rim.
constexpr float kAtCorner = 0.5f;
// Metres the walker goes between looks for the corner after the next: a standing or slow walker
// costs no line of sight on the mesh each frame.
constexpr float kLookEvery = 0.5f;

float FlatDistance(ft::Vec3 a, ft::Vec3 b) {
  return glm::length(ft::Flat(a - b));
}
}  // namespace

ft::Vec3 GoalWay::Toward(const ft::NavMesh* mesh, const ft::GameObject& goal, ft::Vec3 from) {
  planned_ = Stale(goal, from);
  if (planned_) Plan(mesh, goal, from);
  if (planned_ || FlatDistance(from, lookedFrom_) >= kLookEvery) {
    lookedFrom_ = from;
    while (next_ + 1 < corners_.size() && Passed(*mesh, from)) ++next_;
  }
  return next_ + 1 < corners_.size() ? corners_[next_] : goal.transform().Position();
}

bool GoalWay::Passed(const ft::NavMesh& mesh, ft::Vec3 from) const {
  return FlatDistance(corners_[next_], from) < kAtCorner || mesh.Clear(from, corners_[next_ + 1]);
}

void GoalWay::Forget() {
  goal_ = ft::ObjectRef();
  corners_.clear();
  next_ = 0;
}

bool GoalWay::Stale(const ft::GameObject& goal, ft::Vec3 from) const {
  return goal_.Get() != &goal || FlatDistance(from, from_) > replanMetres ||
         FlatDistance(goal.transform().Position(), goalAt_) > replanMetres;
}

void GoalWay::Plan(const ft::NavMesh* mesh, const ft::GameObject& goal, ft::Vec3 from) {
  goal_ = ft::ObjectRef(&goal);
  from_ = from;
  goalAt_ = goal.transform().Position();
  corners_.clear();
  next_ = 0;
  if (!mesh) return;
  const ft::NavMesh::Path path = mesh->FindPath(from, goalAt_);
  // A way cut short would lead to the wrong side of whatever shuts the goal in.
  if (!path.complete || path.corners.size() < 2) return;
  corners_.assign(path.corners.begin() + 1, path.corners.end());
}
