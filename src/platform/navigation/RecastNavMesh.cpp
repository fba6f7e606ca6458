// The navigation mesh on Recast (building) and Detour (queries), one tile over the whole scene.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/navigation/NavMesh.hpp"

namespace ft {

namespace {

// Voxels a little finer than half the walker's radius keep a gap of two radii open.
constexpr float kCellsPerRadius = 2.5f;
constexpr float kCellHeight = 0.1f;
// Caps both the polygons of a corridor and the corners of a path in FindPath.
constexpr int kMaxPolygons = 4096;
constexpr int kMaxNodes = 8192;
// Set on walkable polygons in TileData and demanded by the query filter; the two must agree or
// queries find nothing.
constexpr unsigned short kWalkFlag = 1;
// How far from the mesh a walker may stand and still be on it: its feet hover or sink a little.
constexpr Vec3 kReach{1.0f, 2.0f, 1.0f};

// Owns a Recast object and frees it with its matching function, so the early returns in
// BuildPolygons leak nothing. Copying is deleted because two owners would free it twice.
template <class T, void (*Free)(T*)>
struct Freed {
  T* p;
  explicit Freed(T* pointer) : p(pointer) {}
  ~Freed() { Free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};
using Heightfield = Freed<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = Freed<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = Freed<rcContourSet, rcFreeContourSet>;
using PolyMesh = Freed<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = Freed<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// Turns the walker's world sizes into whole voxels. Height and radius round up and climb rounds
// down, erring towards a bigger, less able walker. A radius of 0.4 gives cells of 0.16 and a
// walkable radius of ceil(2.5) = 3 cells; a height of 1.8 gives 18 and a climb of 0.3 gives 3.
rcConfig ConfigFor(const NavGeometry& geometry, const NavAgent& agent) {
  rcConfig c{};
  c.cs = agent.radius / kCellsPerRadius;
  c.ch = kCellHeight;
  c.walkableSlopeAngle = agent.maxSlopeDegrees;
  c.walkableHeight = static_cast<int>(std::ceil(agent.height / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(agent.climb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(agent.radius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Areas count cells: with cells of 0.16, 64 of them cover about 1.6 square units. Smaller
  // isolated regions are dropped, and regions under 400 cells are merged into neighbours where
  // possible.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.detailSampleDist = 6.0f * c.cs;
  c.detailSampleMaxError = c.ch;
  // Needs at least one vertex, which Build ensures by returning early when there are no triangles.
  // Recast reads the vertices as one run of floats, three to each.
  rcCalcBounds(&geometry.vertices.front().x, static_cast<int>(geometry.vertices.size()), c.bmin,
               c.bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Recast's steps from triangles to a polygon mesh with height detail; false when one fails.
bool BuildPolygons(rcContext& ctx, const NavGeometry& geometry, const rcConfig& c,
                   rcPolyMesh& polys, rcPolyMeshDetail& detail) {
  const float* verts = &geometry.vertices.front().x;
  const int vertCount = static_cast<int>(geometry.vertices.size());
  const int* tris = geometry.triangles.data();
  const int triCount = static_cast<int>(geometry.triangles.size() / 3);

  Heightfield solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    return false;
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
  // Triangles too steep, or facing down by their winding, keep RC_NULL_AREA. They are still
  // rasterized, so they block the way without being ground.
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, vertCount, tris, triCount,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid,
                            c.walkableClimb))
    return false;
  // This filter comes first because it marks low obstacles on walkable ground as walkable, and run
  // later it could restore spans the next two had removed. Those take out ledges beside a drop
  // greater than the climb and floors without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact))
    return false;
  // Shrinks the ground by the walker's radius, so queries can treat the walker as a point and
  // still keep its body off the walls.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *compact)) return false;
  // rcBuildRegions grows its regions from this distance field, so it has to be built first. The
  // border size of 0 suits a single tile, which has no neighbours to overlap.
  if (!rcBuildDistanceField(&ctx, *compact)) return false;
  if (!rcBuildRegions(&ctx, *compact, 0, c.minRegionArea, c.mergeRegionArea)) return false;

  ContourSet contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours))
    return false;
  if (!rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, polys)) return false;
  return rcBuildPolyMeshDetail(&ctx, polys, *compact, c.detailSampleDist, c.detailSampleMaxError,
                               detail);
}

// Detour's data for one tile holding the whole polygon mesh; empty when it cannot be made.
std::vector<unsigned char> TileData(const rcConfig& c, const NavAgent& agent, rcPolyMesh& polys,
                                    const rcPolyMeshDetail& detail) {
  // Empty bytes make Init fail, so Build ends in null when no walkable polygon is left.
  if (polys.npolys == 0) return {};
  // Recast leaves the polygon flags at zero, and the query filter passes only polygons that share
  // a flag with it.
  for (int i = 0; i < polys.npolys; ++i)
    polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  dtNavMeshCreateParams p{};
  p.verts = polys.verts;
  p.vertCount = polys.nverts;
  p.polys = polys.polys;
  p.polyFlags = polys.flags;
  p.polyAreas = polys.areas;
  p.polyCount = polys.npolys;
  p.nvp = polys.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  std::copy(polys.bmin, polys.bmin + 3, p.bmin);
  std::copy(polys.bmax, polys.bmax + 3, p.bmax);
  // World units here, where rcConfig holds the same three sizes in voxels.
  p.walkableHeight = agent.height;
  p.walkableRadius = agent.radius;
  p.walkableClimb = agent.climb;
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  // Copied out because Detour allocated the buffer, which must go back through dtFree.
  std::vector<unsigned char> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

// Answers queries through Detour and keeps its own copy of the tile bytes for Data. An instance is
// usable only after Init has returned true.
class RecastNavMesh : public NavMesh {
 public:
  RecastNavMesh() {
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
  }
  // The query refers to the mesh, so it goes first. Both calls accept null, which covers an Init
  // that failed halfway.
  ~RecastNavMesh() override {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
  }
  RecastNavMesh(const RecastNavMesh&) = delete;
  RecastNavMesh& operator=(const RecastNavMesh&) = delete;

  // Takes Detour's data of the single tile.
  bool Init(std::vector<unsigned char> data) {
    data_ = std::move(data);
    if (data_.empty()) return false;
    // DT_TILE_FREE_DATA has the mesh release this buffer with dtFree, so it must come from
    // dtAlloc. Detour also writes links into its tile, and a separate buffer keeps `data_` as it
    // was baked.
    auto* owned = static_cast<unsigned char*>(dtAlloc(data_.size(), DT_ALLOC_PERM));
    std::copy(data_.begin(), data_.end(), owned);
    mesh_ = dtAllocNavMesh();
    if (!mesh_ ||
        dtStatusFailed(mesh_->init(owned, static_cast<int>(data_.size()), DT_TILE_FREE_DATA))) {
      // The mesh takes over the buffer only when init succeeds; the mesh object itself is left to
      // the destructor.
      dtFree(owned);
      return false;
    }
    query_ = dtAllocNavMeshQuery();
    return query_ && dtStatusSucceed(query_->init(mesh_, kMaxNodes));
  }

  const std::vector<unsigned char>& Data() const override { return data_; }

  std::optional<Vec3> Nearest(Vec3 point, Vec3 reach) const override {
    Vec3 nearest;
    if (!PolyAt(point, reach, nearest)) return std::nullopt;
    return nearest;
  }

  // Works in two stages: findPath gives a corridor of touching polygons, then findStraightPath
  // pulls a line tight through it and returns the turning points. Either end lying further from
  // the mesh than `kReach` gives an empty, incomplete path.
  Path FindPath(Vec3 from, Vec3 to) const override {
    Path path;
    Vec3 start;
    Vec3 goal;
    const dtPolyRef startRef = PolyAt(from, kReach, start);
    const dtPolyRef goalRef = PolyAt(to, kReach, goal);
    if (!startRef || !goalRef) return path;
    dtPolyRef corridor[kMaxPolygons];
    int corridorSize = 0;
    const dtStatus status = query_->findPath(startRef, goalRef, &start.x, &goal.x, &filter_,
                                             corridor, &corridorSize, kMaxPolygons);
    // A partial result does not count as failed. When the goal cannot be reached the corridor
    // still leads towards it, and `complete` stays false.
    if (dtStatusFailed(status) || corridorSize == 0) return path;
    // A partial corridor ends at the polygon nearest the goal: walk to its nearest point.
    Vec3 end = goal;
    if (corridor[corridorSize - 1] != goalRef)
      query_->closestPointOnPoly(corridor[corridorSize - 1], &goal.x, &end.x, nullptr);
    std::vector<Vec3> corners(kMaxPolygons);
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, corridor, corridorSize, &corners.front().x, nullptr,
                             nullptr, &cornerCount, kMaxPolygons);
    // The buffer was sized for the largest path; cut it to the corners actually written.
    corners.resize(static_cast<std::size_t>(cornerCount));
    path.corners = std::move(corners);
    path.complete = corridor[corridorSize - 1] == goalRef;
    return path;
  }

  // Casts a ray along the mesh surface from the nearest mesh point to `from`. Detour ignores the
  // height of `to`, so this is a test in plan.
  bool Clear(Vec3 from, Vec3 to) const override {
    Vec3 start;
    const dtPolyRef startRef = PolyAt(from, kReach, start);
    // Off the mesh there is nothing to go round.
    if (!startRef) return true;
    float t = 0.0f;
    Vec3 normal;
    int visited = 0;
    query_->raycast(startRef, &start.x, &to.x, &filter_, &t, &normal.x, nullptr, &visited, 0);
    // Detour sets `t` to the largest float when the ray reaches its end without meeting a wall; a
    // wall halfway gives 0.5 instead.
    return t == std::numeric_limits<float>::max();
  }

 private:
  // Returns 0 both when the search fails and when it succeeds with no polygon in the box. Callers
  // must test the result before using `nearest`.
  dtPolyRef PolyAt(Vec3 point, Vec3 reach, Vec3& nearest) const {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &reach.x, &filter_, &ref, &nearest.x)))
      return 0;
    return ref;
  }

  std::vector<unsigned char> data_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
};

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavAgent& agent) {
  if (geometry.triangles.empty()) return nullptr;
  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  const rcConfig config = ConfigFor(geometry, agent);
  PolyMesh polys(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!BuildPolygons(ctx, geometry, config, *polys, *detail)) return nullptr;
  // Goes through Load, so a freshly built mesh and a baked one are set up the same way.
  return Load(TileData(config, agent, *polys, *detail));
}

std::unique_ptr<NavMesh> NavMesh::Load(std::vector<unsigned char> data) {
  auto mesh = std::make_unique<RecastNavMesh>();
  if (!mesh->Init(std::move(data))) return nullptr;
  return mesh;
}

// NoNavMesh.cpp defines the same functions, so a build links one of the two files, not both.
bool NavMesh::BuiltIn() {
  return true;
}

}  // namespace ft
