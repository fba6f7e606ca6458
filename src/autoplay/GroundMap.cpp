#include "autoplay/GroundMap.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/physics/Physics.hpp"

namespace ft::autoplay {

namespace {
// A cell this near the place is where the way ends.
constexpr float kThereMetres = 0.75f;
// A way is looked for over this many cells at most, and only among those it could pass through
// on a way at most twice as long as the straight line and this much.
constexpr int kMostCells = 30000;
constexpr float kDetourCells = 100.0f;
// A place within a solid (a kid in a bush) is walked up to: the way goes to the standable cell
// nearest to it within this.
constexpr float kBesideMetres = 3.0f;
// The corners are cut straight over this many cells at most.
constexpr int kMostCut = 40;
constexpr float kDiagonal = 1.41421356f;
// The ground is looked at with a point and with a ball of about a walker's body, from how high
// above and down to how far below.
constexpr float kPointRadius = 0.01f;
constexpr float kBodyRadius = 0.4f;
constexpr float kLookFromMetres = 30.0f;
constexpr float kDropMetres = 3.0f;

float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

GroundMap::Look GroundMap::LookAt(Engine& engine) {
  return [&engine](Vec3 at) -> std::optional<float> {
    const Vec3 above = at + Vec3(0.0f, kLookFromMetres, 0.0f);
    const Vec3 below = at - Vec3(0.0f, kDropMetres, 0.0f);
    auto top = [&](float radius) -> std::optional<float> {
      const Vec3 rest = physics::ClearSight(engine, above, below, radius);
      if (rest.y <= below.y + 1e-3f) return std::nullopt;
      return rest.y - radius;
    };
    const std::optional<float> under = top(kPointRadius);
    const std::optional<float> body = top(kBodyRadius);
    if (!under || (body && *body - *under > kStepMetres)) return std::nullopt;
    return under;
  };
}

GroundMap::Cell GroundMap::CellOf(Vec3 at) {
  return {int(std::floor(at.x / kCellMetres)), int(std::floor(at.z / kCellMetres))};
}

std::int64_t GroundMap::Key(Cell c) {
  return (std::int64_t(c.x) << 32) ^ std::int64_t(std::uint32_t(c.z));
}

Vec3 GroundMap::Centre(Cell c, float height) {
  return {(float(c.x) + 0.5f) * kCellMetres, height, (float(c.z) + 0.5f) * kCellMetres};
}

std::optional<float> GroundMap::Ground(Cell c, float fromHeight) {
  const auto [at, added] = seen_.try_emplace(Key(c));
  if (added) at->second = look_(Centre(c, fromHeight));
  return at->second;
}

bool GroundMap::Steps(Cell a, float heightA, Cell b) {
  auto onto = [&](Cell c) {
    const std::optional<float> there = Ground(c, heightA);
    return there && *there - heightA <= kStepMetres;
  };
  if (!onto(b)) return false;
  return a.x == b.x || a.z == b.z || (onto({b.x, a.z}) && onto({a.x, b.z}));
}

bool GroundMap::Straight(Vec3 a, Vec3 b) {
  const float length = Flat(a, b);
  const int samples = int(std::ceil(length / (kCellMetres * 0.5f)));
  Cell cell = CellOf(a);
  float height = a.y;
  for (int i = 1; i <= samples; ++i) {
    const Cell next = CellOf(a + (b - a) * (float(i) / float(samples)));
    if (next == cell) continue;
    if (!Steps(cell, height, next)) return false;
    height = *Ground(next, height);
    cell = next;
  }
  return true;
}

std::vector<Vec3> GroundMap::Corners(const std::vector<Vec3>& cells, Vec3 from) {
  std::vector<Vec3> corners;
  Vec3 at = from;
  std::size_t i = 0;
  while (i < cells.size()) {
    std::size_t reach = i;
    for (std::size_t j = std::min(cells.size() - 1, i + kMostCut); j > i; --j)
      if (Straight(at, cells[j])) {
        reach = j;
        break;
      }
    at = cells[reach];
    corners.push_back(at);
    i = reach + 1;
  }
  return corners;
}

Vec3 GroundMap::Beside(Vec3 to, float height) {
  const Cell at = CellOf(to);
  const std::optional<float> there = Ground(at, height);
  if (there && *there - height <= kStepMetres) return to;
  const int reach = int(kBesideMetres / kCellMetres);
  std::optional<Vec3> nearest;
  for (int dx = -reach; dx <= reach; ++dx)
    for (int dz = -reach; dz <= reach; ++dz) {
      const Cell c{at.x + dx, at.z + dz};
      const std::optional<float> ground = Ground(c, height);
      if (!ground || *ground - height > kStepMetres) continue;
      const Vec3 centre = Centre(c, *ground);
      if (!nearest || Flat(centre, to) < Flat(*nearest, to)) nearest = centre;
    }
  return nearest.value_or(to);
}

std::vector<Vec3> GroundMap::Way(Vec3 from, Vec3 to) {
  struct Node {
    float cost = 0.0f;
    float height = 0.0f;
    std::int64_t parent = 0;
    Cell cell;
    bool done = false;
  };
  const Cell start = CellOf(from);
  std::unordered_map<std::int64_t, Node> nodes;
  nodes[Key(start)] = {0.0f, from.y, Key(start), start, false};
  using Open = std::pair<float, std::int64_t>;
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  to = Beside(to, from.y);
  const Cell goal = CellOf(to);
  // The length of the way over open ground, in cells.
  auto guess = [&](Cell c) {
    const float dx = float(std::abs(c.x - goal.x)), dz = float(std::abs(c.z - goal.z));
    return (std::max(dx, dz) + (kDiagonal - 1.0f) * std::min(dx, dz)) * 1.001f;
  };
  const float longest = 2.0f * guess(start) + kDetourCells;
  open.push({guess(start), Key(start)});
  std::int64_t nearest = Key(start);
  float nearestMetres = Flat(Centre(start, 0.0f), to);
  for (int looked = 0; !open.empty() && looked < kMostCells; ++looked) {
    const std::int64_t key = open.top().second;
    open.pop();
    Node& node = nodes[key];
    if (node.done) continue;
    node.done = true;
    const float metres = Flat(Centre(node.cell, 0.0f), to);
    if (metres < nearestMetres) {
      nearestMetres = metres;
      nearest = key;
    }
    if (metres < kThereMetres) break;
    const Node here = node;  // the map may grow below
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        const Cell next{here.cell.x + dx, here.cell.z + dz};
        if ((dx == 0 && dz == 0) || !Steps(here.cell, here.height, next)) continue;
        const float cost = here.cost + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
        if (cost + guess(next) > longest) continue;
        auto [it, added] = nodes.try_emplace(Key(next));
        if (!added && (it->second.done || it->second.cost <= cost)) continue;
        it->second = {cost, *Ground(next, here.height), key, next, false};
        open.push({cost + guess(next), Key(next)});
      }
  }
  std::vector<Vec3> cells;
  for (std::int64_t key = nearest; key != Key(start); key = nodes[key].parent)
    cells.push_back(Centre(nodes[key].cell, nodes[key].height));
  std::reverse(cells.begin(), cells.end());
  return Corners(cells, from);
}

}  // namespace ft::autoplay
