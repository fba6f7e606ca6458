#include "platform/physics/ShapeDistance.hpp"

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

// The parameter t in 0..1 of the point of the segment a + t d nearest a box centred on the origin.
// The squared distance along the segment is convex and quadratic between the points where the
// segment crosses a face plane: the least of each piece's minimum is the answer.
double SegmentNearestBox(D3 a, D3 d, D3 half) {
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
  double bestT = 0.0;
  auto consider = [&](double t) {
    const double squared = PointBoxSquared(a + d * t, half);
    if (squared < best) {
      best = squared;
      bestT = t;
    }
  };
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
    consider(lo);
    if (square > 0.0) consider(std::clamp(-linear / square, lo, hi));
    consider(hi);
  }
  return bestT;
}

// The parameter of the point of the segment a + t d nearest a point.
double SegmentNearestPoint(D3 p, D3 a, D3 d) {
  const double length = Dot(d, d);
  return length > 0.0 ? std::clamp(Dot(p - a, d) / length, 0.0, 1.0) : 0.0;
}

// The parameters s, t of the nearest points of the segments a + s d and b + t e.
std::pair<double, double> SegmentsNearest(D3 a, D3 d, D3 b, D3 e) {
  const D3 r = a - b;
  const double dd = Dot(d, d);
  const double ee = Dot(e, e);
  const double de = Dot(d, e);
  const double dr = Dot(d, r);
  const double er = Dot(e, r);
  if (dd <= 0.0) return {0.0, SegmentNearestPoint(a, b, e)};
  if (ee <= 0.0) return {SegmentNearestPoint(b, a, d), 0.0};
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
  return {s, t};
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

// A shape as Bullet's distance queries see it: a core grown by a radius. A sphere's core is a
// point and a capsule's a segment (a round shape); a box's is the box inside its margin.
struct Rounded {
  bool box = false;
  Segment segment;  // a round shape's core, in the world
  D3 half;          // a box's core, centred and square to the axes of `placed`
  btTransform placed;
  double radius = 0.0;
};

std::optional<Rounded> RoundedOf(const btCollisionShape& shape, const btTransform& placed) {
  Rounded r;
  r.placed = placed;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      r.box = true;
      r.half = ToD(box.getHalfExtentsWithoutMargin());
      r.radius = box.getMargin();
      return r;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      r.segment = {ToD(placed.getOrigin()), D3{}};
      r.radius = static_cast<const btSphereShape&>(shape).getRadius();
      return r;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      r.segment = CoreOf(capsule, placed);
      r.radius = capsule.getRadius();
      return r;
    }
    default:
      return std::nullopt;
  }
}

// Two nearest core points, on the round shape and on the other, and their radii: the contact.
ShapeContact ContactOf(D3 onRound, D3 onShape, double radius, double otherRadius) {
  const D3 gap = onRound - onShape;
  const double apart = std::sqrt(Dot(gap, gap));
  ShapeContact contact;
  contact.distance = apart - radius - otherRadius;
  // Cores closer than this have no direction to tell: Bullet's depth search answers then.
  contact.coresApart = apart > 1e-6;
  if (contact.coresApart) {
    const D3 way = gap * (1.0 / apart);
    contact.normal = ToBt(way);
    contact.point = ToBt(onShape + way * otherRadius);
  }
  return contact;
}

// Where a round shape and another shape come closest; the normal points to the round one.
ShapeContact Contact(const Rounded& round, const Rounded& other) {
  const Segment& core = round.segment;
  if (other.box) {
    // The segment in the box's own frame, where the box is centred and square to the axes.
    const btTransform& placed = other.placed;
    const D3 from = ToD(placed.invXform(ToBt(core.from)));
    const D3 to = ToD(placed.invXform(ToBt(core.from + core.along)));
    const D3 half = other.half;
    const D3 near = from + (to - from) * SegmentNearestBox(from, to - from, half);
    const D3 onBox{std::clamp(near.x, -half.x, half.x), std::clamp(near.y, -half.y, half.y),
                   std::clamp(near.z, -half.z, half.z)};
    ShapeContact local = ContactOf(near, onBox, round.radius, other.radius);
    local.normal = placed.getBasis() * local.normal;
    local.point = placed * local.point;
    return local;
  }
  const auto [s, t] =
      SegmentsNearest(core.from, core.along, other.segment.from, other.segment.along);
  return ContactOf(core.from + core.along * s, other.segment.from + other.segment.along * t,
                   round.radius, other.radius);
}

}  // namespace

std::optional<ShapeContact> CapsuleContact(const btCapsuleShape& capsule,
                                           const btTransform& capsuleAt,
                                           const btCollisionObject& object) {
  const std::optional<Rounded> other =
      RoundedOf(*object.getCollisionShape(), object.getWorldTransform());
  if (!other) return std::nullopt;
  return Contact(*RoundedOf(capsule, capsuleAt), *other);
}

std::optional<double> Clearance(const btCollisionObject& a, const btCollisionObject& b) {
  const std::optional<Rounded> ra = RoundedOf(*a.getCollisionShape(), a.getWorldTransform());
  const std::optional<Rounded> rb = RoundedOf(*b.getCollisionShape(), b.getWorldTransform());
  if (!ra || !rb || (ra->box && rb->box)) return std::nullopt;
  return (ra->box ? Contact(*rb, *ra) : Contact(*ra, *rb)).distance;
}

std::optional<CastHit> CastCapsule(const btCapsuleShape& capsule, const btTransform& from,
                                   const btTransform& to, const btCollisionObject& object) {
  // Bullet's cast stops within this distance, and gives up after so many advances.
  constexpr double kNear = 0.001;
  constexpr int kMostAdvances = 64;
  const btVector3 motion = to.getOrigin() - from.getOrigin();
  CastHit miss;
  if (motion.length() == 0.0f) return miss;
  std::optional<ShapeContact> contact = CapsuleContact(capsule, from, object);
  if (!contact || !contact->coresApart) return std::nullopt;
  // The shape closes on the capsule at minus the motion.
  auto closing = [&](const ShapeContact& c) { return -motion.dot(c.normal); };
  if (closing(*contact) <= SIMD_EPSILON) return miss;
  double fraction = 0.0;
  for (int advances = 0; contact->distance > kNear; ++advances) {
    const double speed = closing(*contact);
    // A move away from the contact normal never meets the shape.
    if (speed <= SIMD_EPSILON) return miss;
    const double next = fraction + contact->distance / speed;
    if (next > 1.0 || next < 0.0 || next <= fraction) return miss;
    fraction = next;
    const btTransform at(from.getBasis(), from.getOrigin() + motion * btScalar(fraction));
    contact = CapsuleContact(capsule, at, object);
    if (!contact || !contact->coresApart) return std::nullopt;
    if (advances + 1 > kMostAdvances) return miss;
  }
  CastHit hit;
  hit.hit = true;
  hit.fraction = btScalar(fraction);
  hit.normal = contact->normal;
  hit.point = contact->point;
  return hit;
}

}  // namespace ft
