#include "view/PrimitiveMesh.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/Math.hpp"

namespace ft::view {

namespace {

constexpr int kSegments = 14;
constexpr int kRings = 8;
constexpr float kPoint = 1e-6f;  // a ring no wider than this is a point

void AddVertex(MeshData& mesh, Vec3 p, Vec3 n) {
  mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

std::uint16_t Next(const MeshData& mesh) {
  return static_cast<std::uint16_t>(mesh.VertexCount());
}

void AddQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const std::uint16_t base = Next(mesh);
  for (Vec3 p : {a, b, c, d}) AddVertex(mesh, p, n);
  mesh.indices.insert(mesh.indices.end(), {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                           base, std::uint16_t(base + 2), std::uint16_t(base + 3)});
}

void BuildBox(MeshData& mesh) {
  const float h = 0.5f;
  // Each face counter-clockwise seen from outside.
  AddQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
}

// A surface of revolution around y from a profile of (radius, y, normal) points, bottom to top.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;  // (outward, up)
};

void AddRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
  const std::uint16_t base = Next(mesh);
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2.0f * std::numbers::pi_v<float> * float(s) / kSegments;
      const Vec3 out{std::sin(a), 0.0f, std::cos(a)};
      AddVertex(mesh, out * p.radius + Vec3(0, p.y, 0),
                glm::normalize(out * p.normal.x + Vec3(0, p.normal.y, 0)));
    }
  const int row = kSegments + 1;
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    // No triangle without area: none along a ring shrunk to a point (a pole, a cone's tip), none
    // between two rings in one place (a sphere's halves meeting at the equator). The software
    // rasterizer shades every vertex and sets up every triangle it is given.
    const ProfilePoint &low = profile[r], &high = profile[r + 1];
    if (low.radius == high.radius && low.y == high.y) continue;
    for (int s = 0; s < kSegments; ++s) {
      const auto i = [&](std::size_t rr, int ss) {
        return std::uint16_t(base + rr * row + static_cast<std::size_t>(ss));
      };
      if (low.radius > kPoint)
        mesh.indices.insert(mesh.indices.end(), {i(r, s), i(r, s + 1), i(r + 1, s + 1)});
      if (high.radius > kPoint)
        mesh.indices.insert(mesh.indices.end(), {i(r, s), i(r + 1, s + 1), i(r + 1, s)});
    }
  }
}

void AddCap(MeshData& mesh, float y, float radius, bool up) {
  const std::uint16_t centre = Next(mesh);
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  AddVertex(mesh, {0, y, 0}, n);
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2.0f * std::numbers::pi_v<float> * float(s) / kSegments;
    AddVertex(mesh, {std::sin(a) * radius, y, std::cos(a) * radius}, n);
  }
  for (int s = 0; s < kSegments; ++s) {
    const auto a = std::uint16_t(centre + 1 + s), b = std::uint16_t(centre + 2 + s);
    if (up)
      mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    else
      mesh.indices.insert(mesh.indices.end(), {centre, b, a});
  }
}

// Half a sphere's profile from the equator (or the pole) at a centre height.
void AddHemisphere(std::vector<ProfilePoint>& profile, float radius, float radiusY, float centreY,
                   bool top) {
  for (int r = 0; r <= kRings / 2; ++r) {
    const float t = float(r) / (kRings / 2);
    const float angle =
        top ? t * std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> / 2 * (1.0f - t);
    profile.push_back({std::cos(angle) * radius,
                       centreY + std::sin(angle) * radiusY,
                       {std::cos(angle), std::sin(angle)}});
  }
}

void BuildSphere(MeshData& mesh) {
  std::vector<ProfilePoint> profile;
  AddHemisphere(profile, 0.5f, 0.5f, 0.0f, false);
  AddHemisphere(profile, 0.5f, 0.5f, 0.0f, true);
  AddRevolution(mesh, profile);
}

void BuildCapsule(MeshData& mesh) {
  std::vector<ProfilePoint> profile;
  // Unit height and width: the rounded ends take a quarter of the height each.
  AddHemisphere(profile, 0.5f, 0.25f, -0.25f, false);
  AddHemisphere(profile, 0.5f, 0.25f, 0.25f, true);
  AddRevolution(mesh, profile);
}

void BuildCylinder(MeshData& mesh) {
  AddRevolution(mesh, {{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}});
  AddCap(mesh, 0.5f, 0.5f, true);
  AddCap(mesh, -0.5f, 0.5f, false);
}

void BuildCone(MeshData& mesh) {
  const Vec2 n = glm::normalize(Vec2(1.0f, 0.5f));
  AddRevolution(mesh, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}});
  AddCap(mesh, -0.5f, 0.5f, false);
}

// A flat arrow pointing along +z: a head and a shaft, one unit across, long and thick.
void BuildArrow(MeshData& mesh) {
  const float h = 0.5f, shaft = 0.2f;
  // The outline the same way round as the box's top face, tip first.
  const std::array<Vec2, 7> outline{
      {{0, h}, {h, 0}, {shaft, 0}, {shaft, -h}, {-shaft, -h}, {-shaft, 0}, {-h, 0}}};
  const auto top = [&](Vec2 p, float y) { return Vec3(p.x, y, p.y); };
  for (float y : {h, -h}) {
    const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    const std::uint16_t base = Next(mesh);
    for (Vec2 p : outline) AddVertex(mesh, top(p, y), n);
    const auto at = [&](int i) { return std::uint16_t(base + i); };
    // The head and the shaft, each convex; the bottom faces the other way.
    const std::array<std::uint16_t, 9> up{at(0), at(1), at(6), at(2), at(3),
                                          at(4), at(2), at(4), at(5)};
    for (std::size_t i = 0; i < up.size(); i += 3) {
      if (y > 0)
        mesh.indices.insert(mesh.indices.end(), {up[i], up[i + 1], up[i + 2]});
      else
        mesh.indices.insert(mesh.indices.end(), {up[i], up[i + 2], up[i + 1]});
    }
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    const Vec2 d = q - p;
    AddQuad(mesh, top(p, -h), top(q, -h), top(q, h), top(p, h),
            glm::normalize(Vec3(-d.y, 0.0f, d.x)));
  }
}

}  // namespace

Shape ShapeNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Shape>, 7> kNames{{
      {"box", Shape::Box},
      {"sphere", Shape::Sphere},
      {"capsule", Shape::Capsule},
      {"cylinder", Shape::Cylinder},
      {"cone", Shape::Cone},
      {"plane", Shape::Plane},
      {"arrow", Shape::Arrow},
  }};
  for (const auto& [n, s] : kNames)
    if (n == name) return s;
  return Shape::Box;
}

MeshData BuildMesh(Shape shape) {
  MeshData mesh;
  switch (shape) {
    case Shape::Box:
      BuildBox(mesh);
      break;
    case Shape::Sphere:
      BuildSphere(mesh);
      break;
    case Shape::Capsule:
      BuildCapsule(mesh);
      break;
    case Shape::Cylinder:
      BuildCylinder(mesh);
      break;
    case Shape::Cone:
      BuildCone(mesh);
      break;
    case Shape::Plane:
      AddQuad(mesh, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f},
              {0, 1, 0});
      break;
    case Shape::Disc:
      AddCap(mesh, 0.0f, 0.5f, true);
      break;
    case Shape::Arrow:
      BuildArrow(mesh);
      break;
    case Shape::Count:
      break;
  }
  return mesh;
}

}  // namespace ft::view
