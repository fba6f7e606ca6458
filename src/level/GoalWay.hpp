#pragma once
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace ft {
class NavMesh;
}  // namespace ft

// Where the arrow over a walker heads on the way to a goal: the farthest corner of the walkable
// way round what stands between them that is in plain sight, or the goal itself once the way
// there is straight. The way is planned again only when the goal changes, or the walker or the
// goal has gone a fair way since the last plan; in between, each half metre the walker goes
// costs one straight-line check on the mesh. Without a mesh, or with no whole way found, it is
// the goal itself: the straight line is all there is.
class GoalWay {
 public:
  // Metres either one goes from where the way was planned before it is planned again.
  float replanMetres = 3.0f;

  // The point to head for from `from` to `goal`; `mesh` may be null.
  ft::Vec3 Toward(const ft::NavMesh* mesh, const ft::GameObject& goal, ft::Vec3 from);
  // Drops the plan: the next call plans afresh.
  void Forget();
  // True when the last call planned the way anew.
  bool Planned() const { return planned_; }

 private:
  // True when the walker at `from` is done with the next corner: at it, or with the one after
  // in plain sight.
  bool Passed(const ft::NavMesh& mesh, ft::Vec3 from) const;
  bool Stale(const ft::GameObject& goal, ft::Vec3 from) const;
  void Plan(const ft::NavMesh* mesh, const ft::GameObject& goal, ft::Vec3 from);

  ft::ObjectRef goal_;
  ft::Vec3 from_{0.0f};
  ft::Vec3 goalAt_{0.0f};
  ft::Vec3 lookedFrom_{0.0f};  // where the walker last looked past the next corner
  // The corners of the way, the goal's own mesh point last; empty when no way was found.
  std::vector<ft::Vec3> corners_;
  std::size_t next_ = 0;
  bool planned_ = false;
};
