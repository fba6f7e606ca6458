/*
 * Checks how a transform's local and world position, rotation and scale relate through a chain of
 * parents. Each engine test builds its own small scene, places objects through the transform's
 * setters and compares the world values it reads back with vectors worked out by hand. The
 * parameterised suites cover facing from Euler angles, aiming at a point with a wanted up, and
 * world values that must follow a change made higher in the hierarchy. The last tests take a child
 * under a moved, turned and scaled parent, then the plain vector function that steps a point
 * towards a target.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

constexpr float kEps = 1e-4f;

// Measures the length of the difference, so one tolerance covers the three axes together. A NaN in
// a component fails as well, because no comparison with NaN is true.
void ExpectNear(ft::Vec3 actual, ft::Vec3 expected, const char* what) {
  EXPECT_LT(glm::distance(actual, expected), kEps)
      << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Each case turns about one axis at most, so none depends on the order in which the angles are
// combined. With 90 about y, for example, +z goes to +x and +x goes to -z.
struct EulerCase {
  ft::Vec3 degrees;
  ft::Vec3 forward;
  ft::Vec3 right;
};

class EulerForwardTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerForwardTest, ForwardAndRightFollowTheRotation) {
  ft::Engine engine;
  ft::GameObject& o = engine.GetWorld().CreateObject("O");
  o.transform().SetEulerAngles(GetParam().degrees);
  ExpectNear(o.transform().Forward(), GetParam().forward, "forward");
  ExpectNear(o.transform().Right(), GetParam().right, "right");
  // Different angles can describe the same rotation, so the angles read back are not compared with
  // those set. They are turned into a rotation again, which must still take the forward axis to
  // the same place.
  ExpectNear(ft::EulerDegrees(o.transform().EulerAngles()) * ft::kForward, GetParam().forward,
             "euler round trip");
}

// y up, objects face +z, +x to their right; positive pitch looks down.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerForwardTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                      EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                      EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}},
                      EulerCase{{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}},
                      EulerCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
                      EulerCase{{-45, 0, 0}, {0, 0.70710678f, 0.70710678f}, {1, 0, 0}}));

struct LookCase {
  ft::Vec3 from;
  ft::Vec3 target;
  // Only its direction counts in the checks, and it need not be square to the line of sight.
  ft::Vec3 up;
};

class LookAtTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAtTest, ForwardPointsAtTheTargetWithUpKeptUpright) {
  const LookCase c = GetParam();
  ft::Engine engine;
  ft::GameObject& o = engine.GetWorld().CreateObject("O");
  o.transform().SetPosition(c.from);
  o.transform().LookAt(c.target, c.up);
  const ft::Vec3 expected = glm::normalize(c.target - c.from);
  // Facing straight backwards is a half turn, where the quaternion's w is 0 and a careless
  // construction can lose its length.
  EXPECT_NEAR(glm::length(o.transform().Rotation()), 1.0f, kEps) << "a unit rotation";
  ExpectNear(o.transform().Forward(), expected, "forward");
  // Up stays in the plane of forward and the requested up, on its side, and square to forward.
  const ft::Vec3 up = o.transform().Up();
  EXPECT_NEAR(glm::dot(up, o.transform().Forward()), 0.0f, kEps);
  // When the aim is almost parallel to the wanted up, the two span no plane and there is no
  // upright to check. Looking at (0, -7, 0) gives a dot product of -1 and is skipped; looking at
  // (-3, 4, -1) gives about 0.78 and is checked.
  if (std::abs(glm::dot(expected, glm::normalize(c.up))) < 0.999f) {
    EXPECT_GT(glm::dot(up, c.up), 0.0f);
    // The cross product is the normal of that plane, so a zero here means the object does not lean
    // sideways.
    EXPECT_NEAR(glm::dot(glm::cross(expected, c.up), up), 0.0f, kEps);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, LookAtTest,
                         ::testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}, ft::kWorldUp},
                                           LookCase{{1, 2, 3}, {4, 2, 3}, ft::kWorldUp},
                                           LookCase{{0, 0, 0}, {-3, 4, -1}, ft::kWorldUp},
                                           // Straight and nearly straight backwards.
                                           LookCase{{0, 0, 0}, {0, 0, -5}, ft::kWorldUp},
                                           LookCase{{0, 0, 0}, {1e-4f, 0, -5}, ft::kWorldUp},
                                           LookCase{{0, 0, 0}, {-1e-4f, -2, -5}, ft::kWorldUp},
                                           LookCase{{0, 0, 0}, {0, -7, 0}, ft::kWorldUp},
                                           LookCase{{0, 0, 0}, {0, 7, 0}, ft::kWorldUp},
                                           LookCase{{0, 0, 0}, {0, 0, 3}, {0, 0, 1}},
                                           LookCase{{0, 0, 0}, {5, 1, 0}, {0, 0, 1}}));

// World values are kept between reads: every change above an object that was read shows at its
// next read, and its change count moves with it.
struct ChangeCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table can capture nothing and get the objects
  // as arguments.
  void (*change)(ft::GameObject& root, ft::GameObject& middle, ft::GameObject& other);
  ft::Vec3 leafPosition;
};

class TransformChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TransformChangeTest, AChangeAboveShowsBelow) {
  ft::Engine engine;
  ft::World& world = engine.GetWorld();
  ft::GameObject& root = world.CreateObject("Root");
  ft::GameObject& middle = world.CreateObject("Middle", &root);
  ft::GameObject& leaf = world.CreateObject("Leaf", &middle);
  ft::GameObject& other = world.CreateObject("Other");
  other.transform().SetLocalPosition({0, 0, 100});
  middle.transform().SetLocalPosition({0, 1, 0});
  leaf.transform().SetLocalPosition({1, 0, 0});
  ExpectNear(leaf.transform().Position(), {1, 1, 0}, "before");
  // Taken after a first read, when the world position has already been worked out once, so a stale
  // kept value would show in the checks after the change.
  const std::uint64_t changes = leaf.transform().Changes();
  ExpectNear(leaf.transform().Position(), {1, 1, 0}, "read again");
  EXPECT_EQ(leaf.transform().Changes(), changes) << "a read is no change";

  GetParam().change(root, middle, other);
  ExpectNear(leaf.transform().Position(), GetParam().leafPosition, GetParam().what);
  // Only a rise is required; how far one change moves the count is left open.
  EXPECT_GT(leaf.transform().Changes(), changes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChangeTest,
    ::testing::Values(ChangeCase{"root moved",
                                 [](ft::GameObject& r, ft::GameObject&, ft::GameObject&) {
                                   // The offsets add up: 5 + 0 + 1 along x, and 1 up from the
                                   // middle object.
                                   r.transform().SetLocalPosition({5, 0, 0});
                                 },
                                 {6, 1, 0}},
                      ChangeCase{"root turned",
                                 [](ft::GameObject& r, ft::GameObject&, ft::GameObject&) {
                                   // The middle object lies on the turning axis and stays put,
                                   // while the leaf's offset of +x swings round to -z.
                                   r.transform().RotateY(90.0f);
                                 },
                                 {0, 1, -1}},
                      ChangeCase{"middle scaled",
                                 [](ft::GameObject&, ft::GameObject& m, ft::GameObject&) {
                                   // Scale stretches the offsets of the children, not the object's
                                   // own: the middle stays at (0, 1, 0) and the leaf's 1 becomes
                                   // 3.
                                   m.transform().SetLocalScale({3, 3, 3});
                                 },
                                 {3, 1, 0}},
                      ChangeCase{"middle moved under another parent",
                                 [](ft::GameObject&, ft::GameObject& m, ft::GameObject& o) {
                                   // The local position is kept, not the world one: (0, 0, 100) +
                                   // (0, 1, 0) + (1, 0, 0).
                                   m.SetParent(&o);
                                 },
                                 {1, 1, 100}},
                      ChangeCase{"middle placed in world space",
                                 [](ft::GameObject&, ft::GameObject& m, ft::GameObject&) {
                                   m.transform().SetPosition({0, 0, 7});
                                 },
                                 {1, 0, 7}}));

TEST(TransformTest, WorldValuesGoThroughTheParents) {
  ft::Engine engine;
  ft::World& world = engine.GetWorld();
  ft::GameObject& parent = world.CreateObject("Parent");
  ft::GameObject& child = world.CreateObject("Child", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(ft::EulerDegrees({0, 90, 0}));
  parent.transform().SetLocalScale({2, 2, 2});
  // Scaled to (0, 2, 2), turned to (2, 2, 0), then moved by the parent's 10 along x.
  child.transform().SetLocalPosition({0, 1, 1});

  // The child's local +z is the parent's world +x, scaled by 2.
  ExpectNear(child.transform().Position(), {12, 2, 0}, "world position");
  ExpectNear(child.transform().Forward(), {1, 0, 0}, "inherited forward");
  ExpectNear(child.transform().LossyScale(), {2, 2, 2}, "scale");

  child.transform().SetPosition({10, 0, -4});
  // The way back undoes the steps in reverse: less the parent's position it is (0, 0, -4), turned
  // back (4, 0, 0), and halved (2, 0, 0).
  ExpectNear(child.transform().LocalPosition(), {2, 0, 0}, "local from world");
  ExpectNear(child.transform().Position(), {10, 0, -4}, "world after set");

  // The identity, with w first. Set in world space it has to cancel the parent's quarter turn.
  child.transform().SetRotation(ft::Quat{1, 0, 0, 0});
  ExpectNear(child.transform().Forward(), {0, 0, 1}, "world rotation set");

  // Looking at a point works in world space under a turned parent.
  child.transform().LookAt({10, 0, 10});
  ExpectNear(child.transform().Forward(), {0, 0, 1}, "look at under a parent");

  child.transform().TranslateLocal({0, 0, 1});
  // The step is one world unit, from z = -4 to -3; the parent's scale of 2 does not stretch it.
  ExpectNear(child.transform().Position(), {10, 0, -3}, "move along own forward");
}

TEST(TransformTest, MoveTowardsLandsExactlyOnTheTarget) {
  ExpectNear(ft::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}, "partial");
  ExpectNear(ft::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), {0, 0, 10}, "overshoot");
  // With no distance to cover there is no direction, and dividing by the length would give NaN.
  ExpectNear(ft::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1}, "already there");
}

}  // namespace
}  // namespace fttest
