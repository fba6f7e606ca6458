/*
 * Compares ft::Clearance and ft::CastCapsule with Bullet's own queries, which serve as the
 * reference. Each table row names a shape and its pose; the helpers build that shape, wrap it in a
 * collision object and ask Bullet for the distance. Separate shapes must agree in distance,
 * overlapping ones only in giving zero or less, and casts in whether, where and with what normal
 * they hit. Clearance answers with an optional, which is empty for pairs of shapes it does not
 * handle. The collision objects only point to their shapes, so each test keeps the shapes alive
 * beside them.
 */
#include "platform/physics/ShapeDistance.hpp"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <memory>
#include <string>

namespace fttest {
namespace {

// A walker's capsule (radius 0.4, 1.8 m tall) somewhere, and another shape somewhere.
struct Placement {
  // Also becomes the test's name, so GoogleTest needs it unique within its table and without
  // spaces.
  std::string name;
  btVector3 capsuleAt;
  btQuaternion capsuleTurn;
  std::string shape;  // "box", "thin box", "sphere", "capsule"
  btVector3 shapeAt;
  btQuaternion shapeTurn;
};

// Box sizes are half extents, so "box" measures 5 x 4 x 5 with its top at y = 2. A capsule takes
// its radius and the distance between its cap centres, so the last one is 1 + 2 * 0.3 = 1.6 tall.
// Any word not matched above gives that capsule.
std::unique_ptr<btConvexShape> MakeShape(const std::string& kind) {
  if (kind == "box") return std::make_unique<btBoxShape>(btVector3(2.5f, 2.0f, 2.5f));
  if (kind == "thin box") {
    // A thin wall: its margin shrinks to a third of its half thickness, as the game builds it.
    auto wall = std::make_unique<btBoxShape>(btVector3(3.0f, 1.5f, 0.05f));
    // Bullet's default margin of 0.04 would take up most of the 0.05 half thickness.
    wall->setMargin(0.05f / 3.0f);
    return wall;
  }
  if (kind == "sphere") return std::make_unique<btSphereShape>(0.75f);
  return std::make_unique<btCapsuleShape>(0.3f, 1.0f);
}

// The distance Bullet's own closest-points query finds between the two shapes' surfaces.
double BulletDistance(const btConvexShape& a, const btTransform& at, const btConvexShape& b,
                      const btTransform& bt) {
  // GJK finds the distance between separate shapes; the depth solver takes over when they overlap,
  // and the distance then comes out negative. The input's maximum distance is left at its very
  // large default, so far-apart shapes are measured too.
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = at;
  input.m_transformB = bt;
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.m_distance;
}

// Bullet keeps only the pointer to the shape, so the shape must outlive the returned object and
// its copies.
btCollisionObject Placed(btCollisionShape& shape, const btTransform& at) {
  btCollisionObject object;
  object.setCollisionShape(&shape);
  object.setWorldTransform(at);
  return object;
}

const btQuaternion kUpright = btQuaternion::getIdentity();
const btQuaternion kYaw45(btVector3(0, 1, 0), SIMD_PI / 4);
const btQuaternion kLying(btVector3(0, 0, 1), SIMD_HALF_PI);
const btQuaternion kTilted(btVector3(1, 0, 1).normalized(), 0.6f);

class CapsuleClearanceTest : public ::testing::TestWithParam<Placement> {};

TEST_P(CapsuleClearanceTest, MeasuresWhatBulletMeasuresBetweenSeparateShapes) {
  const Placement& p = GetParam();
  // Radius 0.4 and 1.0 between the cap centres: the capsule reaches 0.9 above and below its
  // centre.
  btCapsuleShape capsule(0.4f, 1.0f);
  const std::unique_ptr<btConvexShape> shape = MakeShape(p.shape);
  const btTransform capsuleAt(p.capsuleTurn, p.capsuleAt);
  const btCollisionObject walker = Placed(capsule, capsuleAt);
  const btCollisionObject object = Placed(*shape, btTransform(p.shapeTurn, p.shapeAt));
  const double bullet = BulletDistance(capsule, capsuleAt, *shape, object.getWorldTransform());
  // Guards the table itself: a row whose shapes touch or overlap belongs in the overlap tests,
  // where only the sign counts.
  ASSERT_GT(bullet, 0.0) << "the table holds separate shapes";
  // Either way round.
  for (const auto& [a, b] : {std::pair(&walker, &object), std::pair(&object, &walker)}) {
    const auto clearance = ft::Clearance(*a, *b);
    // An empty optional may not be dereferenced, so the test stops here if the pair is not
    // handled.
    ASSERT_TRUE(clearance.has_value());
    EXPECT_NEAR(*clearance, bullet, 1e-4);
  }
}

// The gaps follow from the sizes. On the ground: 2.92 - 0.9 - 2 = 0.02. Beside the wall: 2.95 -
// 0.4 - 2.5 = 0.05. Off the edge, the lower cap centre (2.7, 2.4) is 0.2 and 0.4 away from the
// edge at (2.5, 2), which is 0.447, less the radius about 0.047. End to end, the capsules leave
// 2.0 - 0.9 - 0.8 = 0.3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CapsuleClearanceTest,
    ::testing::Values(
        // Standing a skin width above the ground, beside a wall, off a rounded edge and corner.
        Placement{"OnTheGround", {0, 2.92f, 0}, kUpright, "box", {0, 0, 0}, kUpright},
        Placement{"BesideAWall", {2.95f, 0, 0}, kUpright, "box", {0, 0, 0}, kUpright},
        Placement{"OffAnEdge", {2.7f, 2.9f, 0}, kUpright, "box", {0, 0, 0}, kUpright},
        Placement{"OffACorner", {2.8f, 2.95f, 2.8f}, kUpright, "box", {0, 0, 0}, kUpright},
        Placement{"TurnedBox", {4.0f, 0.5f, 0.2f}, kUpright, "box", {0, 0, 0}, kYaw45},
        Placement{"LyingAboveABox", {0.3f, 2.5f, 1}, kLying, "box", {0, 0, 0}, kYaw45},
        Placement{
            "TiltedByAThinWall", {0.5f, 0.2f, 0.9f}, kTilted, "thin box", {0, 0, 0}, kUpright},
        Placement{"SphereAtTheSide", {1.4f, 0.2f, 0}, kUpright, "sphere", {0, 0, 0}, kUpright},
        Placement{"SphereAboveTheCap", {0.1f, -2.2f, 0}, kUpright, "sphere", {0, 0, 0}, kUpright},
        Placement{"ParallelCapsules", {0.75f, 0.3f, 0}, kUpright, "capsule", {0, 0, 0}, kUpright},
        Placement{"CrossedCapsules", {0, 0.2f, 0.9f}, kLying, "capsule", {0, 0, 0}, kTilted},
        Placement{"CapsulesEndToEnd", {0, 2.0f, 0}, kUpright, "capsule", {0, 0, 0}, kUpright}),
    [](const auto& info) { return info.param.name; });

// A walker's capsule carried along a straight move towards (or past, or away from) a shape.
struct Cast {
  std::string name;
  // Centre of the capsule at the start; it stays upright all the way, and the shape stands at the
  // origin.
  btVector3 from;
  btVector3 to;
  std::string shape;
  btQuaternion shapeTurn;
};

class CastCapsuleTest : public ::testing::TestWithParam<Cast> {};

TEST_P(CastCapsuleTest, StopsWhereBulletsCastStopsWithItsNormal) {
  const Cast& c = GetParam();
  btCapsuleShape capsule(0.4f, 1.0f);
  const std::unique_ptr<btConvexShape> shape = MakeShape(c.shape);
  btCollisionObject object;
  object.setCollisionShape(shape.get());
  object.setWorldTransform(btTransform(c.shapeTurn, btVector3(0, 0, 0)));
  const btTransform from(kUpright, c.from);
  const btTransform to(kUpright, c.to);
  // Keeps the nearest hit as a fraction of the way from start to end, and its normal in world
  // space.
  btCollisionWorld::ClosestConvexResultCallback bullet(c.from, c.to);
  // Casts against this one object directly, so no collision world has to be built. The final 0
  // allows no penetration.
  btCollisionWorld::objectQuerySingle(&capsule, from, to, &object, shape.get(),
                                      object.getWorldTransform(), bullet, 0.0f);
  const std::optional<ft::CastHit> ours = ft::CastCapsule(capsule, from, to, object);
  ASSERT_TRUE(ours.has_value());
  // Agreement on a miss counts as much as on a hit; two rows of the table never touch the box.
  ASSERT_EQ(ours->hit, bullet.hasHit());
  // A miss has no stopping place or normal to compare.
  if (!bullet.hasHit()) return;
  // Both stop within a millimetre of touching.
  const btScalar length = (c.to - c.from).length();
  // Fractions are scaled by the length of the move, so the tolerance is a real distance and
  // equally strict for short and long moves.
  EXPECT_NEAR(ours->fraction * length, bullet.m_closestHitFraction * length, 1e-3);
  // Both normals are unit vectors, so a dot product within 0.001 of 1 means they differ by less
  // than 3 degrees.
  EXPECT_NEAR(ours->normal.dot(bullet.m_hitNormalWorld), 1.0, 1e-3);
  // The shape's point where they meet is on the capsule's surface (along a face the capsule
  // stands parallel to, any point of the touching line is).
  const btVector3 centre = c.from + (c.to - c.from) * ours->fraction;
  // A sphere without radius or margin acts as a bare point, which lets the same distance query
  // measure from the capsule's surface to the reported point.
  btSphereShape point(0.0f);
  point.setMargin(0.0f);
  EXPECT_NEAR(BulletDistance(capsule, btTransform(kUpright, centre), point,
                             btTransform(kUpright, ours->point)),
              0.0, 2e-3);
}

// Setting down from 3.3 towards 2.5, the capsule touches the top at 2 + 0.9 = 2.9, halfway.
// Walking from 3.5 towards 2.5, it touches the side at 2.5 + 0.4 = 2.9, a fraction of 0.6. Passing
// by at x = 3.5 leaves a gap of 0.6 throughout, and the last move starts 0.1 from the wall and
// widens that.
INSTANTIATE_TEST_SUITE_P(
    Moves, CastCapsuleTest,
    ::testing::Values(
        // Setting down on the ground, walking into a wall, onto an edge, a turned box, a ball,
        // another walker; passing by, and leaving.
        Cast{"SetDown", {0.3f, 3.3f, 0.2f}, {0.3f, 2.5f, 0.2f}, "box", kUpright},
        Cast{"IntoAWall", {3.5f, 0.5f, 0}, {2.5f, 0.5f, 0}, "box", kUpright},
        Cast{"OntoAnEdge", {2.9f, 3.4f, 0}, {2.9f, 2.4f, 0}, "box", kUpright},
        Cast{"IntoATurnedBox", {4.5f, 0.3f, 0.4f}, {3.0f, 0.3f, 0.1f}, "box", kYaw45},
        Cast{"IntoABall", {2.0f, 0.4f, 0.3f}, {0.5f, 0.4f, 0.3f}, "sphere", kUpright},
        Cast{"IntoAWalker", {0, 0.2f, 2.0f}, {0, 0.2f, 0.2f}, "capsule", kTilted},
        Cast{"PastAWall", {3.5f, 0.5f, 0}, {3.5f, 0.5f, 2.0f}, "box", kUpright},
        Cast{"AwayFromAWall", {3.0f, 0.5f, 0}, {3.5f, 0.5f, 0}, "box", kUpright}),
    [](const auto& info) { return info.param.name; });

// A pick-up ball of radius 1 and a shape it is measured against.
struct BallPlacement {
  std::string name;
  // Centre of the ball; the shape it is measured against stands at the origin.
  btVector3 ballAt;
  std::string shape;
  btQuaternion shapeTurn;
};

class BallClearanceTest : public ::testing::TestWithParam<BallPlacement> {};

TEST_P(BallClearanceTest, MeasuresWhatBulletMeasuresEitherWayRound) {
  const BallPlacement& p = GetParam();
  btSphereShape ball(1.0f);
  const std::unique_ptr<btConvexShape> shape = MakeShape(p.shape);
  const btTransform ballAt(kUpright, p.ballAt);
  const btTransform shapeAt(p.shapeTurn, btVector3(0, 0, 0));
  const btCollisionObject trigger = Placed(ball, ballAt);
  const btCollisionObject object = Placed(*shape, shapeAt);
  // Not asserted to be positive, unlike with the capsule table: some rows overlap, and this sign
  // chooses the check below.
  const double bullet = BulletDistance(ball, ballAt, *shape, shapeAt);
  for (const auto& [a, b] : {std::pair(&trigger, &object), std::pair(&object, &trigger)}) {
    const auto clearance = ft::Clearance(*a, *b);
    ASSERT_TRUE(clearance.has_value());
    // Once the shapes overlap, only the sign is compared, as the depth need not match Bullet's.
    if (bullet > 0.0)
      EXPECT_NEAR(*clearance, bullet, 1e-4);
    else
      EXPECT_LE(*clearance, 0.0);
  }
}

// Above the turned box the gap is 3.5 - 1 - 2 = 0.5, and beside the capsule 1.5 - 1 - 0.3 = 0.2.
// By the box edge the centre is 0.5 and 0.6 away from the edge, about 0.78 in all and less than
// the radius of 1, so that row counts as an overlap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BallClearanceTest,
    ::testing::Values(
        // Apart from and inside a turned box, by its edge, by another ball, by a capsule's side
        // and its cap.
        BallPlacement{"AboveATurnedBox", {0.4f, 3.5f, 0.2f}, "box", kYaw45},
        BallPlacement{"ByABoxEdge", {3.0f, 2.6f, 0.0f}, "box", kUpright},
        BallPlacement{"InsideABox", {1.0f, 1.0f, 0.0f}, "box", kTilted},
        BallPlacement{"BesideABall", {1.9f, 0.3f, 0.0f}, "sphere", kUpright},
        BallPlacement{"InABall", {0.5f, 0.0f, 0.0f}, "sphere", kUpright},
        BallPlacement{"ByACapsuleSide", {1.5f, 0.2f, 0.0f}, "capsule", kUpright},
        BallPlacement{"OverACapsuleCap", {0.2f, 2.0f, 0.0f}, "capsule", kTilted},
        BallPlacement{"ThroughACapsule", {0.3f, 0.0f, 0.0f}, "capsule", kUpright}),
    [](const auto& info) { return info.param.name; });

TEST(ClearanceOverlapTest, IsZeroOrLessWhileTheShapesOverlap) {
  btCapsuleShape capsule(0.4f, 1.0f);
  for (const std::string kind : {"box", "sphere", "capsule"}) {
    const std::unique_ptr<btConvexShape> shape = MakeShape(kind);
    const btCollisionObject object = Placed(*shape, btTransform(kYaw45, btVector3(0, 0, 0)));
    // Each place overlaps each shape: inside it, through its middle, at its side, at its end.
    for (const btVector3 at : {btVector3(0, 0, 0), btVector3(0.5f, 0.1f, 0.2f),
                               btVector3(0.6f, 0.0f, 0.0f), btVector3(0.0f, 1.5f, 0.3f)}) {
      // For example, at (0, 1.5, 0.3) the walker's lower cap centre is at height 1.0. The capsule
      // shape's upper one is at 0.5, so they are about 0.58 apart, under the 0.7 of both radii.
      const btCollisionObject walker = Placed(capsule, btTransform(kUpright, at));
      const auto clearance = ft::Clearance(walker, object);
      ASSERT_TRUE(clearance.has_value());
      EXPECT_LE(*clearance, 0.0) << kind << " at " << at.x() << " " << at.y() << " " << at.z();
    }
  }
}

// All four objects stand at the origin and overlap, so an empty answer is clearly told apart from
// a clearance of zero or less. The capsule and cylinder are tried in both orders, and two boxes
// show that knowing a shape beside a capsule does not mean knowing it beside its own kind.
TEST(ClearanceOverlapTest, LeavesPairsItDoesNotKnowToBullet) {
  btCapsuleShape capsule(0.4f, 1.0f);
  btCylinderShape cylinder(btVector3(1, 1, 1));
  btBoxShape box(btVector3(1, 1, 1));
  btBoxShape other(btVector3(2, 1, 2));
  const btCollisionObject walker = Placed(capsule, btTransform::getIdentity());
  const btCollisionObject drum = Placed(cylinder, btTransform::getIdentity());
  const btCollisionObject crate = Placed(box, btTransform::getIdentity());
  const btCollisionObject table = Placed(other, btTransform::getIdentity());
  EXPECT_FALSE(ft::Clearance(walker, drum).has_value());
  EXPECT_FALSE(ft::Clearance(drum, walker).has_value());
  EXPECT_FALSE(ft::Clearance(crate, table).has_value());
}

}  // namespace
}  // namespace fttest
