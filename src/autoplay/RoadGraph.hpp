#pragma once
#include <vector>

#include "level/RoadStrips.hpp"
#include "platform/Math.hpp"

namespace ft::autoplay {

// The town's roads as a graph a driver plans on: every strip's centre line cut at its ends and
// wherever another strip's centre line crosses or meets it (a road that ends inside another's
// width meets it), the pieces between cuts the edges.
class RoadGraph {
 public:
  explicit RoadGraph(const RoadStrips& strips);

  bool Empty() const { return strips_.empty(); }
  // The way along the roads from `from` to the road point nearest `to`: points on the centre
  // lines, the first nearest `from`, the last nearest `to`. Setting off against `heading` costs
  // a turn-about's worth of extra metres, so a way ahead wins over a slightly shorter one behind.
  std::vector<Vec3> Route(Vec3 from, Vec3 heading, Vec3 to) const;
  // How many places the roads meet or end (for tests).
  std::size_t NodeCount() const { return nodes_.size(); }

  // What a turn-about on a narrow road costs, in metres of driving.
  static constexpr float kTurnAboutMetres = 40.0f;

 private:
  struct Edge {
    int to = 0;
    float metres = 0.0f;
  };
  struct Node {
    Vec3 at{0.0f};
    std::vector<Edge> edges;
  };
  // A node on a strip, by its distance along the strip from the centre.
  struct Cut {
    float along = 0.0f;
    int node = 0;
  };
  struct OnRoad {
    int strip = 0;
    float along = 0.0f;
    Vec3 at{0.0f};
  };

  int AddNode(Vec3 at);
  void Cross(std::size_t a, std::size_t b);
  OnRoad Nearest(Vec3 point) const;
  // The two cuts of a strip either side of a point on it (the same cut twice at an end).
  std::pair<Cut, Cut> Around(const OnRoad& place) const;

  std::vector<RoadStrips::Strip> strips_;
  std::vector<std::vector<Cut>> cuts_;  // per strip, by `along`
  std::vector<Node> nodes_;
};

}  // namespace ft::autoplay
