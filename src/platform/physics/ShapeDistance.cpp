#include "platform/physics/ShapeDistance.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ft {

namespace {

struct D3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

D3 ToD(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btVector3 ToBt(D3 v) {
  return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}
D3 operator+(D3 a, D3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
D3 operator-(D3 a, D3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
D3 operator*(D3 a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
double Dot(D3 a, D3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Squared distance from a point to a box centred on the origin with half extents `half`.
double PointBoxSquared(D3 p, D3 half) {
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double out = std::max(std::abs(p[i]) - half[i], 0.0);
    sum += out * out;
  }
  return sum;
}

// Squared distance from the segment a + t d (t in 0..1) to a box centred on the origin. The
// squared distance along the segment is convex and quadratic between the points where the
// segment crosses a face plane: the least of each piece's minimum is the answer.
double SegmentBoxSquared(D3 a, D3 d, D3 half) {
  std::array<double, 8> cuts{};
  int n = 0;
  cuts[n++] = 0.0;
  cuts[n++] = 1.0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0) continue;
    for (const double side : {-half[i], half[i]}) {
      const double t = (side - a[i]) / d[i];
      if (t > 0.0 && t < 1.0) cuts[n++] = t;
    }
  }
  // At most eight cuts: sorted in place.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  double best = std::numeric_limits<double>::infinity();
  for (int k = 0; k + 1 < n; ++k) {
    const double lo = cuts[k];
    const double hi = cuts[k + 1];
    const double mid = 0.5 * (lo + hi);
    // On this piece each axis is inside its slab or outside on one side throughout.
    double square = 0.0;
    double linear = 0.0;
    for (int i = 0; i < 3; ++i) {
      const double u = a[i] + mid * d[i];
      if (std::abs(u) <= half[i]) continue;
      const double offset = a[i] - (u > 0.0 ? half[i] : -half[i]);
      square += d[i] * d[i];
      linear += offset * d[i];
    }
    const double t = square > 0.0 ? std::clamp(-linear / square, lo, hi) : lo;
    best = std::min({best, PointBoxSquared(a + d * t, half), PointBoxSquared(a + d * lo, half),
                     PointBoxSquared(a + d * hi, half)});
  }
  return best;
}

// Squared distance from a point to the segment a + t d.
double PointSegmentSquared(D3 p, D3 a, D3 d) {
  const double length = Dot(d, d);
  const double t = length > 0.0 ? std::clamp(Dot(p - a, d) / length, 0.0, 1.0) : 0.0;
  const D3 gap = p - (a + d * t);
  return Dot(gap, gap);
}

// Squared distance between the segments a + s d and b + t e (s, t in 0..1).
double SegmentSegmentSquared(D3 a, D3 d, D3 b, D3 e) {
  const D3 r = a - b;
  const double dd = Dot(d, d);
  const double ee = Dot(e, e);
  const double de = Dot(d, e);
  const double dr = Dot(d, r);
  const double er = Dot(e, r);
  if (dd <= 0.0) return PointSegmentSquared(a, b, e);
  if (ee <= 0.0) return PointSegmentSquared(b, a, d);
  const double denominator = dd * ee - de * de;
  double s = denominator > 0.0 ? std::clamp((de * er - dr * ee) / denominator, 0.0, 1.0) : 0.0;
  double t = (de * s + er) / ee;
  if (t < 0.0) {
    t = 0.0;
    s = std::clamp(-dr / dd, 0.0, 1.0);
  } else if (t > 1.0) {
    t = 1.0;
    s = std::clamp((de - dr) / dd, 0.0, 1.0);
  }
  const D3 gap = (a + d * s) - (b + e * t);
  return Dot(gap, gap);
}

// The core segment of a Bullet capsule standing along its local y axis: one end and the way to
// the other.
struct Segment {
  D3 from;
  D3 along;
};
Segment CoreOf(const btCapsuleShape& capsule, const btTransform& at) {
  const btVector3 up = at.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
  return {ToD(at.getOrigin() - up), ToD(up * 2.0f)};
}

}  // namespace

std::optional<double> CapsuleClearance(const btCapsuleShape& capsule, const btTransform& capsuleAt,
                                       const btCollisionObject& object) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& placed = object.getWorldTransform();
  const Segment core = CoreOf(capsule, capsuleAt);
  const double radius = capsule.getRadius();
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      // The segment in the box's own frame, where the box is centred and axis-aligned.
      const D3 from = ToD(placed.invXform(ToBt(core.from)));
      const D3 to = ToD(placed.invXform(ToBt(core.from + core.along)));
      const double squared =
          SegmentBoxSquared(from, to - from, ToD(box.getHalfExtentsWithoutMargin()));
      return std::sqrt(squared) - box.getMargin() - radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const auto& sphere = static_cast<const btSphereShape&>(shape);
      const double squared = PointSegmentSquared(ToD(placed.getOrigin()), core.from, core.along);
      return std::sqrt(squared) - sphere.getRadius() - radius;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& other = static_cast<const btCapsuleShape&>(shape);
      const Segment otherCore = CoreOf(other, placed);
      const double squared =
          SegmentSegmentSquared(core.from, core.along, otherCore.from, otherCore.along);
      return std::sqrt(squared) - other.getRadius() - radius;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace ft
