// The driving and walking cameras stay out of walls and keep their heads up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsScenes.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Physics.hpp"

namespace fttest {
namespace {

// A wall across the ground 3 m behind the origin, with the camera's subject at the origin
// facing +z (away from the wall); `layer` is the wall's collider layer.
std::string WallScene(const std::string& subject, int layer = 0) {
  return R"({"objects":[)" + GroundObject(100.0f) + R"(,
    {"name":"Wall","position":[0,3,-3.5],"scale":[30,6,1],
     "components":[{"type":"BoxCollider","layer":)" +
         std::to_string(layer) + R"(}]},
    )" + subject +
         "]}";
}

const char* const kCarWithCamera = R"(
    {"name":"Car","id":"car","position":[0,0.6,0],"rotation":[0,0,0],"components":[
      {"type":"Rigidbody","mass":1200,"centerOfMass":[0,-0.4,0]},
      {"type":"BoxCollider","size":[1.8,1.0,4.0]},
      {"type":"CarController"}]},
    {"name":"Camera","components":[{"type":"CarFollowCamera","target":"#car"}]})";

const char* const kWalkerWithCamera = R"(
    {"name":"Walker","components":[{"type":"CharacterController"}],"children":[
      {"name":"Camera","position":[0,3,-6],"rotation":[15,0,0],
       "components":[{"type":"Camera"},{"type":"CameraPullIn"}]}]})";

struct CameraCase {
  const char* name;
  const char* subject;
  const char* camera;
};

class CameraOutOfWalls : public EngineTest, public testing::WithParamInterface<CameraCase> {};

TEST_P(CameraOutOfWalls, PullsInFrontOfAWallBehindAndKeepsItsHeadUp) {
  Load(WallScene(GetParam().subject));
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const ft::Transform& camera = Find(GetParam().camera).transform();
    // The wall's near face is at z = -3; the camera keeps clear of it.
    ASSERT_GT(camera.Position().z, -3.0f) << "frame " << frame;
    ASSERT_GT(camera.Up().y, 0.5f) << "frame " << frame;
  }
  // With the wall gone, it goes back to its place behind.
  engine.Destroy(Find("Wall"));
  Frames(120);
  EXPECT_LT(Find(GetParam().camera).transform().Position().z, -5.5f);
}

// An unseen wall that only stops movers (round the pond's low edge) hides nothing: the camera
// keeps its place behind.
TEST_P(CameraOutOfWalls, KeepsItsPlaceBehindAWallOnlyMoversMeet) {
  Load(WallScene(GetParam().subject, ft::physics::kMoversOnlyLayer));
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    ASSERT_LT(Find(GetParam().camera).transform().Position().z, -5.5f) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraOutOfWalls,
                         testing::Values(CameraCase{"Driving", kCarWithCamera, "Camera"},
                                         CameraCase{"Walking", kWalkerWithCamera, "Walker/Camera"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera and what it follows: where its head is (what it keeps in sight), and the place the
// camera takes behind and above the followed object's origin when nothing is in the way.
struct Follower {
  const char* objects;
  const char* camera;
  const char* followed;
  float headHeight;
  float back, up;
  float keptDistance;  // from the head, at the least, while it looks over something
};

const Follower kWalking{kWalkerWithCamera, "Walker/Camera", "Walker", 1.5f, 6.0f, 3.0f, 4.0f};
const Follower kDriving{kCarWithCamera, "Camera", "Car", 1.0f, 8.0f, 3.5f, 6.0f};

// Something low behind the camera's subject: a hedge, a garden fence, a parked van.
struct LowThing {
  const char* name;
  const Follower* follower;
  float nearFace;  // metres behind the followed object's middle
  float height, thickness;
};

class CameraOverLowThings : public EngineTest, public testing::WithParamInterface<LowThing> {};

// The camera rises over it instead of coming in to the back of the head: it keeps its distance,
// sees the head with nothing in between, and has the head in the middle of its view.
TEST_P(CameraOverLowThings, RisesOverItAndKeepsTheFollowedInView) {
  const LowThing& low = GetParam();
  const Follower& follower = *low.follower;
  const std::string hedge = R"({"name":"Hedge","position":[0,)" + std::to_string(low.height / 2) +
                            "," + std::to_string(-low.nearFace - low.thickness / 2) +
                            R"(],"scale":[30,)" + std::to_string(low.height) + "," +
                            std::to_string(low.thickness) +
                            R"(],"components":[{"type":"BoxCollider"}]},)";
  Load(R"({"objects":[)" + GroundObject(100.0f) + "," + hedge + follower.objects + "]}");
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const ft::Vec3 head =
        Find(follower.followed).transform().Position() + ft::kWorldUp * follower.headHeight;
    const ft::Transform& camera = Find(follower.camera).transform();
    const ft::Vec3 at = camera.Position();
    ASSERT_GT(glm::distance(at, head), follower.keptDistance) << "frame " << frame;
    ASSERT_GT(at.y, low.height) << "frame " << frame;
    ft::RaycastHit hit;
    ASSERT_FALSE(ft::physics::Raycast(engine, head, at - head, glm::distance(at, head), hit))
        << "the view of the head is blocked at frame " << frame;
    const float offCentre = glm::degrees(
        std::acos(std::min(glm::dot(camera.Forward(), glm::normalize(head - at)), 1.0f)));
    ASSERT_LT(offCentre, 5.0f) << "frame " << frame;
  }
  // Taken away, the camera settles back to its place behind.
  engine.Destroy(Find("Hedge"));
  Frames(120);
  const ft::Vec3 origin = Find(follower.followed).transform().Position();
  const ft::Vec3 at = Find(follower.camera).transform().Position();
  EXPECT_NEAR(at.y - origin.y, follower.up, 0.01f);
  EXPECT_NEAR(at.z - origin.z, -follower.back, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraOverLowThings,
    testing::Values(LowThing{"WalkingHedgeAtTheBack", &kWalking, 0.6f, 3.0f, 2.0f},
                    LowThing{"WalkingHedgeTwoMetresBack", &kWalking, 2.0f, 3.0f, 2.0f},
                    LowThing{"WalkingHedgeFarBack", &kWalking, 4.5f, 2.5f, 1.4f},
                    LowThing{"WalkingFenceAtTheBack", &kWalking, 0.8f, 1.2f, 0.2f},
                    LowThing{"DrivingHedgeAtTheBumper", &kDriving, 2.5f, 3.0f, 2.0f},
                    LowThing{"DrivingHedgeHalfWayBack", &kDriving, 4.0f, 3.0f, 2.0f},
                    LowThing{"DrivingVanAtTheBumper", &kDriving, 2.5f, 2.2f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A house's wall behind the walker is not looked over: over it the camera would stand in the
// roof. It comes in front of the wall instead.
TEST_F(EngineTest, TheWalkingCameraComesInFrontOfAHouseWall) {
  Load(R"({"objects":[)" + GroundObject(100.0f) + R"(,
    {"name":"House","position":[0,2.25,-4],"scale":[30,4.5,2],"components":[{"type":"BoxCollider"}]},
    )" +
       kWalkerWithCamera + "]}");
  Frames(30);
  const ft::Vec3 at = Find("Walker/Camera").transform().Position();
  EXPECT_GT(at.z, -3.0f);
  EXPECT_LT(at.y, 4.5f);
}

TEST_F(EngineTest, TheDrivingCameraStaysUprightBehindACarOnItsRoof) {
  Load(WallScene(kCarWithCamera));
  Frames(30);
  ft::Transform& car = Find("Car").transform();
  car.SetPositionAndRotation({0.0f, 1.5f, 10.0f}, ft::EulerDegrees({0.0f, 0.0f, 180.0f}));
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    const ft::Transform& camera = Find("Camera").transform();
    ASSERT_GT(camera.Up().y, 0.5f) << "frame " << frame;
    ASSERT_LT(camera.Position().z, car.Position().z) << "still behind, frame " << frame;
  }
}

}  // namespace
}  // namespace fttest
