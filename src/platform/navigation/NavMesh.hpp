#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.hpp"

namespace ft {

// The walker a mesh is built for: the capsule, the highest step and the steepest slope it takes.
struct NavAgent {
  float radius = 0.4f;
  float height = 1.8f;
  float climb = 0.3f;
  float maxSlopeDegrees = 45.0f;
};

// Solid surfaces in world space, as triangles wound either way.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<std::int32_t> triangles;  // three vertex indices each

  // A box of half extents `half` about its centre, placed by `placement`.
  void AddBox(const Mat4& placement, Vec3 half);
};

// The ground a walker can reach, and the ways across it.
class NavMesh {
 public:
  virtual ~NavMesh() = default;

  // The mesh over the walkable tops of `geometry`; null when nothing is walkable or when the
  // game is built without navigation.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavAgent& agent);
  // A mesh from the data of another one (a baked file); null when the data is not a mesh.
  static std::unique_ptr<NavMesh> Load(std::vector<unsigned char> data);
  // False in a build without navigation, where no mesh is ever made.
  static bool BuiltIn();

  // The mesh as bytes for Load.
  virtual const std::vector<unsigned char>& Data() const = 0;

  // The point on the mesh nearest to `point` within `reach` (half extents of a search box).
  virtual std::optional<Vec3> Nearest(Vec3 point, Vec3 reach) const = 0;

  struct Path {
    std::vector<Vec3> corners;  // from the start's nearest mesh point to the last point reached
    bool complete = false;      // the last corner is the goal's nearest mesh point
  };
  // The shortest way between the mesh points nearest to two points; no corners when either is
  // off the mesh.
  virtual Path FindPath(Vec3 from, Vec3 to) const = 0;

  // True when a walker at `from` can walk straight to `to` without leaving the mesh.
  virtual bool Clear(Vec3 from, Vec3 to) const = 0;
};

}  // namespace ft
