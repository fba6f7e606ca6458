#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"

namespace ft {
class Engine;
}

namespace ft::autoplay {

// The ground as a walker who looks about sees it where there is no navigation mesh: a grid of
// half-metre cells, each looked at once, and the shortest way over those a walker can stand on
// and step between. A hedge, a fence or a flower bed is seen and walked round, not bumped into.
class GroundMap {
 public:
  // Where a walker could stand on the ground about `at` (its x and z; its height that of the
  // cell the walker comes from): the height of the ground there, or nothing when something stands
  // in the way of a body or there is no ground.
  using Look = std::function<std::optional<float>(Vec3 at)>;

  static constexpr float kCellMetres = 0.5f;
  // The highest step up a walker takes from one cell to the next (it steps down as far as the
  // look finds ground).
  static constexpr float kStepMetres = 0.35f;

  explicit GroundMap(Look look) : look_(std::move(look)) {}

  // The look at an engine's world as a walker sees it: a point dropped from high above comes to
  // rest on the top of whatever stands there (the ground, a hedge, a flower bed), within a drop a
  // walker steps down; there is no room for a body where a ball of its width, dropped so, rests
  // higher than a step above that (beside a hedge, at a bed's edge). Only what stands fixed is
  // seen, not what has moved (the walker itself, the kids, the creatures).
  static Look LookAt(Engine& engine);

  // The corners of the shortest way from `from` toward `to`, ending in the cell by `to`; when
  // `to` cannot be reached (it stands in a solid, or too far to look), at the cell nearest to it
  // that can. Empty when the walker's own cell is the nearest.
  std::vector<Vec3> Way(Vec3 from, Vec3 to);

  // Forgets what was seen: things move (a gate opens, a companion steps aside).
  void Forget() { seen_.clear(); }

 private:
  struct Cell {
    int x = 0;
    int z = 0;
    bool operator==(const Cell&) const = default;
  };
  static Cell CellOf(Vec3 at);
  static std::int64_t Key(Cell c);
  static Vec3 Centre(Cell c, float height);
  // The ground height of a cell, looking at it the first time from a neighbour at `fromHeight`.
  std::optional<float> Ground(Cell c, float fromHeight);
  // True when a walker steps from `a` to its neighbour `b` (diagonals not past a blocked corner).
  bool Steps(Cell a, float heightA, Cell b);
  // True when a walker walks straight from a to b over standable cells.
  bool Straight(Vec3 a, Vec3 b);
  // `to`, or when it stands in a solid the nearest cell beside it a walker at `height` stands on.
  Vec3 Beside(Vec3 to, float height);
  std::vector<Vec3> Corners(const std::vector<Vec3>& cells, Vec3 from);

  Look look_;
  std::unordered_map<std::int64_t, std::optional<float>> seen_;
};

}  // namespace ft::autoplay
