// What looks solid in the town stops a walker and the car: a child who drives into a pine or
// walks into a lamp post bumps into it instead of passing through (a pine once had a collider
// on its thin trunk alone, and the car drove through its needles). Small things at the feet,
// the flowers and the soil of the beds, stay passable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "level/MainSceneHarness.hpp"
#include "platform/media/Animator.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/media/MeshRenderer.hpp"
#include "platform/physics/Physics.hpp"

namespace {

// Where a walker's body and the car's body are, above the height a walker steps up: a ray at
// any of these heights that meets a solid stops the mover there.
constexpr std::array<float, 4> kBody{0.35f, 0.7f, 1.05f, 1.4f};
// What may be passed into before something stops the mover: about a walker's half width.
constexpr float kGive = 0.35f;
// Thinner than this (doors, windows, signs on a wall) is a painted detail, not an obstacle.
constexpr float kThinnest = 0.15f;
// The rays start this far outside a piece's bounds.
constexpr float kRunUp = 2.0f;

struct Box {
  ft::Vec3 min, max;
};

Box WorldBounds(const ft::Transform& t) {
  Box box{ft::Vec3(1e9f), ft::Vec3(-1e9f)};
  const ft::Vec3 scale = t.LossyScale();
  for (int corner = 0; corner < 8; ++corner) {
    const ft::Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                         corner & 4 ? 0.5f : -0.5f};
    const ft::Vec3 at = t.Position() + t.Rotation() * (local * scale);
    box.min = glm::min(box.min, at);
    box.max = glm::max(box.max, at);
  }
  return box;
}

// How far along a ray from `from` the piece's visible surface begins, or a negative number when
// the ray misses it. Boxes and tilted shapes count as their whole box; an upright round shape
// is an ellipse at the ray's height, narrower above and below a sphere's middle and towards a
// cone's tip.
float Entry(const ft::MeshRenderer& mesh, ft::Vec3 from, ft::Vec3 along) {
  const ft::Transform& t = mesh.transform();
  const ft::Vec3 half = t.LossyScale() / 2.0f;
  const ft::Quat toLocal = glm::inverse(t.Rotation());
  const ft::Vec3 o = toLocal * (from - t.Position());
  const ft::Vec3 d = toLocal * along;
  const bool upright = std::abs(glm::dot(t.Up(), ft::Vec3(0, 1, 0))) > 0.999f;
  if (mesh.shape == "box" || !upright) {
    float in = 0.0f, out = 1e9f;
    for (int axis = 0; axis < 3; ++axis) {
      if (std::abs(d[axis]) < 1e-6f) {
        if (std::abs(o[axis]) > half[axis]) return -1.0f;
        continue;
      }
      float a = (-half[axis] - o[axis]) / d[axis], b = (half[axis] - o[axis]) / d[axis];
      if (a > b) std::swap(a, b);
      in = std::max(in, a);
      out = std::min(out, b);
    }
    return in <= out ? in : -1.0f;
  }
  const float up = o.y / half.y;  // -1 at the bottom, 1 at the top
  if (std::abs(up) > 1.0f) return -1.0f;
  float share = 1.0f;
  if (mesh.shape == "sphere") share = std::sqrt(1.0f - up * up);
  if (mesh.shape == "cone") share = (1.0f - up) / 2.0f;
  const float a = half.x * share, b = half.z * share;
  // The ray through the middle column: where it crosses the ellipse's rim on its way in.
  const float across = glm::length(ft::Vec2(o.x, o.z));
  const float rim = 1.0f / std::sqrt((d.x / a) * (d.x / a) + (d.z / b) * (d.z / b));
  return across > rim ? across - rim : -1.0f;
}

// The nearest solid a mover's body meets on its way from `from` along `along`: rays at its
// heights, through its middle and its two sides.
float NearestSolid(fttest::MainSceneHarness& h, ft::Vec3 from, ft::Vec3 along, float length) {
  const ft::Vec3 side = glm::cross(along, ft::Vec3(0, 1, 0)) * kGive;
  float nearest = 1e9f;
  for (const float y : kBody) {
    for (const ft::Vec3 aside : {ft::Vec3(0.0f), side, -side}) {
      ft::RaycastHit hit;
      if (ft::physics::Raycast(h.engine, ft::Vec3(from.x, y, from.z) + aside, along, length, hit))
        nearest = std::min(nearest, hit.distance);
    }
  }
  return nearest;
}

std::string PathUnder(const ft::GameObject* piece, const ft::GameObject* top) {
  std::string path = piece->name;
  for (piece = piece->Parent(); piece && piece != top; piece = piece->Parent())
    path = piece->name + "/" + path;
  return path;
}

bool Under(const ft::GameObject* o, const ft::GameObject* top) {
  for (; o; o = o->Parent())
    if (o == top) return true;
  return false;
}

// The solid-looking pieces under `root` and inside the hedges that a mover walking or driving
// at them from the four sides passes into further than kGive before anything stops it.
std::vector<std::string> PassableSolids(fttest::MainSceneHarness& h, const std::string& root) {
  const ft::GameObject* hedges = &h.Object("Town/Edges/Hedges");
  Box town{ft::Vec3(1e9f), ft::Vec3(-1e9f)};
  for (const ft::GameObject* hedge : hedges->Children()) {
    const Box b = WorldBounds(hedge->transform());
    town.min = glm::min(town.min, b.min);
    town.max = glm::max(town.max, b.max);
  }
  std::vector<std::string> found;
  const ft::GameObject* top = &h.Object(root);
  for (const ft::MeshRenderer* mesh : h.engine.GetWorld().FindAll<ft::MeshRenderer>()) {
    const ft::GameObject* owner = &mesh->gameObject();
    if (!Under(owner, top) || !owner->ActiveInHierarchy()) continue;
    // A door that opens for the player is walked through; people are not scenery.
    if (owner->Get<ft::Animator>() || owner->Get<ft::CharacterFigure>()) continue;
    const Box box = WorldBounds(mesh->transform());
    const ft::Vec3 size = box.max - box.min;
    const ft::Vec3 middle = (box.min + box.max) / 2.0f;
    const bool inside = middle.x > town.min.x && middle.x < town.max.x && middle.z > town.min.z &&
                        middle.z < town.max.z;
    if (!inside || std::min(size.x, size.z) < kThinnest) continue;
    for (const ft::Vec3 along :
         {ft::Vec3(1, 0, 0), ft::Vec3(-1, 0, 0), ft::Vec3(0, 0, 1), ft::Vec3(0, 0, -1)}) {
      const float length = std::abs(glm::dot(size, along)) / 2 + kRunUp;
      float entry = 1e9f;  // the nearest the piece shows itself at a body height
      for (const float y : kBody) {
        const float e = Entry(*mesh, ft::Vec3(middle.x, y, middle.z) - along * length, along);
        if (e >= 0.0f) entry = std::min(entry, e);
      }
      if (entry > length - kGive) continue;  // not in the body's way, or a sliver
      const ft::Vec3 from = ft::Vec3(middle.x, 0, middle.z) - along * length;
      // No mover comes from inside another solid (the wheels' far sides are in the car's body).
      if (!ft::physics::CapsuleFits(h.engine, from + ft::Vec3(0, kBody[1], 0), 0.05f, 0.1f))
        continue;
      if (NearestSolid(h, from, along, length + kGive) > entry + kGive) {
        found.push_back(PathUnder(owner, top));
        break;
      }
    }
  }
  return found;
}

TEST(TownObstacles, EverythingSolidLookingInTheTownStopsAMover) {
  fttest::MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  for (const char* root : {"Town", "TownDecor"}) {
    const std::vector<std::string> passable = PassableSolids(h, root);
    std::string list;
    for (const std::string& path : passable) list += "\n  " + path;
    EXPECT_TRUE(passable.empty()) << passable.size() << " pieces of " << root
                                  << " a mover passes into:" << list;
  }
}

class LevelObstacles : public testing::TestWithParam<int> {};

TEST_P(LevelObstacles, EverythingSolidLookingInALevelStopsAMover) {
  fttest::MainSceneHarness h(GetParam());
  ASSERT_TRUE(h.loaded);
  const std::vector<std::string> passable =
      PassableSolids(h, "Levels/Level" + std::to_string(GetParam()));
  std::string list;
  for (const std::string& path : passable) list += "\n  " + path;
  EXPECT_TRUE(passable.empty()) << passable.size() << " pieces a mover passes into:" << list;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelObstacles, testing::Range(0, 10));

}  // namespace
