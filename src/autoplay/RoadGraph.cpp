/*
 * Makes a network of the town's road strips and finds the shortest drive over it. The constructor
 * gives each strip a node at both ends, joins strips where they cross, then links neighbouring
 * cuts along each strip with two-way edges. A cut is a place along a strip paired with its node,
 * and strips that meet share one. Route puts both places onto their nearest strips and runs
 * Dijkstra's search between them, leaving the stored graph unchanged.
 */
#include "autoplay/RoadGraph.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace ft::autoplay {

namespace {
// Cuts closer than this along one strip, or nodes closer than this, are one place.
constexpr float kSameMetres = 1.0f;

// World z becomes the y of the flat vector; height is dropped.
Vec2 Flat(Vec3 v) {
  return {v.x, v.z};
}

float Cross2(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
}  // namespace

// Members are set up in the order they are declared, so strips_ must be declared before cuts_,
// which takes its size. The ends go in before the crossings, so that a crossing near an end takes
// over the end's node.
RoadGraph::RoadGraph(const RoadStrips& strips) : strips_(strips.Strips()), cuts_(strips_.size()) {
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    const RoadStrips::Strip& s = strips_[i];
    for (const float end : {-s.halfLength, s.halfLength})
      cuts_[i].push_back({end, AddNode(s.centre + s.along * end)});
  }
  for (std::size_t a = 0; a < strips_.size(); ++a)
    for (std::size_t b = a + 1; b < strips_.size(); ++b) Cross(a, b);
  for (std::vector<Cut>& cuts : cuts_) {
    std::sort(cuts.begin(), cuts.end(),
              [](const Cut& x, const Cut& y) { return x.along < y.along; });
    // Sorting put the cuts in driving order, so linking each to the one before covers the strip.
    // Two cuts on one node need no edge.
    for (std::size_t k = 1; k < cuts.size(); ++k) {
      const int from = cuts[k - 1].node, to = cuts[k].node;
      if (from == to) continue;
      const float metres = glm::length(nodes_[to].at - nodes_[from].at);
      nodes_[from].edges.push_back({to, metres});
      nodes_[to].edges.push_back({from, metres});
    }
  }
}

// Gives back the first node within a metre, measured without height, or adds a new one. This
// sharing is what connects one strip to another.
int RoadGraph::AddNode(Vec3 at) {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (glm::length(Flat(nodes_[i].at - at)) < kSameMetres) return int(i);
  nodes_.push_back({at, {}});
  return int(nodes_.size()) - 1;
}

void RoadGraph::Cross(std::size_t a, std::size_t b) {
  const RoadStrips::Strip& s = strips_[a];
  const RoadStrips::Strip& t = strips_[b];
  const Vec2 d = Flat(s.along), e = Flat(t.along);
  const float denominator = Cross2(d, e);
  if (std::abs(denominator) < 1e-4f) return;  // side by side: they never meet
  const Vec2 apart = Flat(t.centre - s.centre);
  // Solves s.centre + d * alongS = t.centre + e * alongT. With d (1, 0), e (0, 1) and centres (22,
  // 5) apart, the denominator is 1, alongS is 22 and alongT is -5.
  const float alongS = Cross2(apart, e) / denominator;
  const float alongT = Cross2(apart, d) / denominator;
  // A road ending inside the other's width meets it there.
  if (std::abs(alongS) > s.halfLength + t.halfWidth + kSameMetres) return;
  if (std::abs(alongT) > t.halfLength + s.halfWidth + kSameMetres) return;
  // With a half length of 20 and the other road 3 to each side, the limit is 24: a crossing at 22
  // counts and is pulled back to 20, the strip's end.
  const float onS = std::clamp(alongS, -s.halfLength, s.halfLength);
  const float onT = std::clamp(alongT, -t.halfLength, t.halfLength);
  const int node = AddNode(s.centre + s.along * onS);
  cuts_[a].push_back({onS, node});
  cuts_[b].push_back({onT, node});
}

RoadGraph::OnRoad RoadGraph::Nearest(Vec3 point) const {
  OnRoad best;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    const RoadStrips::Strip& s = strips_[i];
    const float along =
        std::clamp(glm::dot(point - s.centre, s.along), -s.halfLength, s.halfLength);
    const Vec3 at = s.centre + s.along * along;
    const float distance = glm::length(Flat(point - at));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = {int(i), along, at};
    }
  }
  return best;
}

// For cuts at -20, 5 and 20, a place at 7 gives 5 and 20. At 20 nothing lies after it, so the last
// cut is returned twice.
std::pair<RoadGraph::Cut, RoadGraph::Cut> RoadGraph::Around(const OnRoad& place) const {
  const std::vector<Cut>& cuts = cuts_[place.strip];
  auto after = std::upper_bound(cuts.begin(), cuts.end(), place.along,
                                [](float along, const Cut& c) { return along < c.along; });
  if (after == cuts.begin()) return {*after, *after};
  if (after == cuts.end()) return {cuts.back(), cuts.back()};
  return {*(after - 1), *after};
}

std::vector<Vec3> RoadGraph::Route(Vec3 from, Vec3 heading, Vec3 to) const {
  if (strips_.empty()) return {};
  const OnRoad start = Nearest(from), end = Nearest(to);
  // Two more nodes: the start and the end, each joined to the cuts around it on its strip.
  const int startNode = int(nodes_.size()), endNode = startNode + 1;
  // The start's edges cost a turn-about where they set off backwards.
  const auto joined = [&](const OnRoad& place, bool fromStart) {
    std::vector<Edge> edges;
    const auto [below, above] = Around(place);
    for (const Cut& c : {below, above}) {
      // A cut behind the heading costs extra but stays open, so turning about wins when the way
      // ahead is longer still. A zero heading adds nothing.
      float metres = glm::length(nodes_[c.node].at - place.at);
      if (fromStart && glm::dot(nodes_[c.node].at - place.at, heading) < 0.0f)
        metres += kTurnAboutMetres;
      edges.push_back({c.node, metres});
    }
    return edges;
  };
  const std::vector<Edge> startEdges = joined(start, true);
  const std::vector<Edge> endEdges = joined(end, false);
  const auto edgesOf = [&](int node, std::vector<Edge>& out) {
    out.clear();
    if (node == startNode) {
      out = startEdges;
      // On a shared strip the end can be reached directly, without driving on to a cut and back.
      if (start.strip == end.strip) {
        float metres = std::abs(end.along - start.along);
        if (glm::dot(end.at - start.at, heading) < 0.0f) metres += kTurnAboutMetres;
        out.push_back({endNode, metres});
      }
      return;
    }
    if (node == endNode) return;
    out = nodes_[node].edges;
    // The end's edges were made from the end outward; here they are turned round to lead into it.
    for (const Edge& e : endEdges)
      if (e.to == node) out.push_back({endNode, e.metres});
  };
  const std::size_t count = nodes_.size() + 2;
  std::vector<float> metres(count, std::numeric_limits<float>::max());
  std::vector<int> previous(count, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  metres[startNode] = 0.0f;
  open.push({0.0f, startNode});
  std::vector<Edge> edges;
  while (!open.empty()) {
    const auto [sofar, node] = open.top();
    open.pop();
    // A node is pushed again whenever a shorter way to it turns up; its older, longer entries are
    // skipped here.
    if (sofar > metres[node]) continue;
    if (node == endNode) break;
    edgesOf(node, edges);
    for (const Edge& e : edges) {
      if (sofar + e.metres >= metres[e.to]) continue;
      metres[e.to] = sofar + e.metres;
      previous[e.to] = node;
      open.push({metres[e.to], e.to});
    }
  }
  std::vector<Vec3> way;
  // Follows previous back from the end, so the way comes out reversed. If the search never reached
  // the end, the way holds the end alone.
  for (int node = endNode; node != -1; node = previous[node])
    way.push_back(node == startNode ? start.at : node == endNode ? end.at : nodes_[node].at);
  std::reverse(way.begin(), way.end());
  return way;
}

}  // namespace ft::autoplay
