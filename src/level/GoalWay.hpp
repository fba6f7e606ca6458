#pragma once
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace ft {
class NavMesh;
}  // namespace ft

// Where the arrow over a walker heads on the way to a goal: the next corner of the walkable way
// round what stands between them, or the goal itself once the way there is straight. The way is
// planned again only when the goal changes, or the walker or the goal has gone a fair way since
// the last plan, so most frames only check whether the walker has reached its corner. Without a
// mesh, or with no whole way found, it is the goal itself: the straight line is all there is.
class GoalWay {
 public:
  // Metres either one goes from where the way was planned before it is planned again, and how
  // near a corner the walker comes for the one after it to be next (once that one is in plain
  // sight: the arrow never cuts the corner into the wall).
  float replanMetres = 3.0f;
  float reachedMetres = 1.5f;

  // The point to head for from `from` to `goal`; `mesh` may be null.
  ft::Vec3 Toward(const ft::NavMesh* mesh, const ft::GameObject& goal, ft::Vec3 from);
  // Drops the plan: the next call plans afresh.
  void Forget();
  // True when the last call planned the way anew.
  bool Planned() const { return planned_; }

 private:
  // True when the walker at `from` is done with the next corner: at it, or near it with what
  // follows in plain sight.
  bool Passed(const ft::NavMesh& mesh, const ft::GameObject& goal, ft::Vec3 from) const;
  bool Stale(const ft::GameObject& goal, ft::Vec3 from) const;
  void Plan(const ft::NavMesh* mesh, const ft::GameObject& goal, ft::Vec3 from);

  ft::ObjectRef goal_;
  ft::Vec3 from_{0.0f};
  ft::Vec3 goalAt_{0.0f};
  // The corners still ahead, next first, the goal's own mesh point left out; empty when the
  // way is straight or was not found.
  std::vector<ft::Vec3> corners_;
  std::size_t next_ = 0;
  bool planned_ = false;
};
