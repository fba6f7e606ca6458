/*
 * Collects the opaque primitive meshes of a world and finds one that a straight line passes
 * through. The constructor takes a snapshot, storing for each shape its inverse matrix and world
 * box; Between discards shapes whose box the line misses, then samples the line and lets Inside
 * judge each point in the shape's unit space. Objects that move later need a new DrawnShapes, and
 * the stored object pointers are valid only as long as those objects exist.
 */
#include "level/DrawnShapes.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/media/MeshRenderer.hpp"

namespace fttest {

namespace {

constexpr float kStepMetres = 0.02f;  // along a line: thinner than any drawn wall

// An object counts as under itself. A null `top` matches nothing, so the constructor's default
// leaves nothing out.
bool Under(const ft::GameObject& object, const ft::GameObject* top) {
  for (const ft::GameObject* o = &object; o; o = o->Parent())
    if (o == top) return true;
  return false;
}

// The line's stretch through a box, as fractions of the line; empty when it misses.
bool Overlaps(ft::Vec3 a, ft::Vec3 b, ft::Vec3 low, ft::Vec3 high) {
  // Each axis narrows the stretch to the part between its two faces. Going from x = 0 to 10
  // through a box from 2 to 4 leaves 0.2 to 0.4; if another axis allows only 0.6 to 0.8, nothing
  // remains and the box is missed.
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    // Nearly parallel to these faces, the line would divide by almost zero; it lies between them
    // for its whole length or misses.
    if (std::abs(d) < 1e-6f) {
      if (a[i] < low[i] || a[i] > high[i]) return false;
      continue;
    }
    float t0 = (low[i] - a[i]) / d, t1 = (high[i] - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

DrawnShapes::DrawnShapes(const ft::World& world, const ft::GameObject* left) {
  for (const ft::MeshRenderer* mesh : world.FindAll<ft::MeshRenderer>()) {
    const ft::GameObject& object = mesh->gameObject();
    // A figure draws its own body in place of its meshes; people do not hide the way.
    if (!mesh->IsEnabled() || mesh->color.w < 0.99f || Under(object, left) ||
        object.GetInParent<ft::CharacterFigure>())
      continue;
    Kind kind = Kind::Box;
    if (mesh->shape == "sphere")
      kind = Kind::Sphere;
    else if (mesh->shape == "capsule")
      kind = Kind::Capsule;
    else if (mesh->shape == "cylinder")
      kind = Kind::Cylinder;
    else if (mesh->shape == "cone")
      kind = Kind::Cone;
    else if (mesh->shape != "box")
      continue;  // flat planes, the guide arrow
    const ft::Mat4 model = object.transform().LocalToWorld();
    // The box starts inside out, so the first corner sets both ends.
    Shape shape{&object, kind, glm::inverse(model), ft::Vec3(1e30f), ft::Vec3(-1e30f)};
    // The three bits of `corner` pick the signs of x, y and z: 5 gives (0.5, -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner) {
      const ft::Vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                           (corner & 4) ? 0.5f : -0.5f);
      const ft::Vec3 world = ft::Vec3(model * glm::vec4(local, 1.0f));
      shape.low = glm::min(shape.low, world);
      shape.high = glm::max(shape.high, world);
    }
    shapes_.push_back(shape);
  }
}

bool DrawnShapes::Inside(Kind kind, ft::Vec3 p) {
  const float across = std::sqrt(p.x * p.x + p.z * p.z);
  switch (kind) {
    case Kind::Box:
      return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
    case Kind::Sphere:
      return glm::length(p) <= 0.5f;
    case Kind::Cylinder:
      return across <= 0.5f && std::abs(p.y) <= 0.5f;
    case Kind::Cone:
      // The radius falls from 0.5 at the base, y = -0.5, through 0.25 at the middle to 0 at the
      // tip.
      return std::abs(p.y) <= 0.5f && across <= 0.5f * (0.5f - p.y);
    case Kind::Capsule: {
      // A round end takes a quarter of the height.
      const float end = std::max(std::abs(p.y) - 0.25f, 0.0f) / 0.25f;
      return std::abs(p.y) <= 0.5f && end * end + (across / 0.5f) * (across / 0.5f) <= 1.0f;
    }
  }
  return false;
}

const ft::GameObject* DrawnShapes::Between(ft::Vec3 a, ft::Vec3 b) const {
  // Rounding up keeps samples at most one step apart: 0.99 m gives 50 steps. The minimum of 1
  // avoids dividing by zero when both points coincide.
  const int steps = std::max(1, int(std::ceil(glm::distance(a, b) / kStepMetres)));
  // With several shapes in the way the first in the list is returned, not the one nearest to `a`.
  for (const Shape& shape : shapes_) {
    if (!Overlaps(a, b, shape.low, shape.high)) continue;
    for (int i = 0; i <= steps; ++i) {
      const ft::Vec3 p = glm::mix(a, b, float(i) / float(steps));
      if (Inside(shape.kind, ft::Vec3(shape.toLocal * glm::vec4(p, 1.0f)))) return shape.object;
    }
  }
  return nullptr;
}

}  // namespace fttest
