/*
 * Loads a scene with a car, a follow camera and a minimap, steps the engine frame by frame and
 * checks what the car does on the road and what follows it. The fixture lets the car settle before
 * a test starts, then Drive writes the input axes and runs frames, so the tests measure results
 * through the components' public state and transforms. Speeds are in km/h, since they are compared
 * with maxSpeedKmh, while positions are in metres. Further cases compare a sleeping car with a
 * waking one by counting wheel rays, and run a car into a wall.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScenes.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/CarController.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace fttest {
namespace {

// The player's car as the town authors it, on open ground, with a follow camera and a minimap.
std::string CarScene(const std::string& carRotation = "[0,0,0]", const std::string& more = "") {
  // The ground reaches 600 m each way, so long runs at full speed stay on it. The text in more
  // lands straight after the last object and must therefore start with a comma.
  return R"({"objects":[)" + GroundObject(600.0f) + R"(,
    {"name":"PlayerCar","id":"car","position":[0,0.6,0],"rotation":)" +
         carRotation + R"(,
     "components":[
      {"type":"Rigidbody","mass":1200,"centerOfMass":[0,-0.4,0]},
      {"type":"BoxCollider","size":[1.8,1.0,4.0]},
      {"type":"CarController"},
      {"type":"AudioSource","clip":"engine","loop":true,"playOnAwake":true}]},
    {"name":"CarCamera","position":[0,10,-30],"components":[
      {"type":"CarFollowCamera","target":"#car"}]},
    {"name":"MiniMap","components":[{"type":"MiniMap","target":"#car","viewRadius":40}]})" +
         more + "]}";
}

class CarTest : public EngineTest {
 protected:
  // The car is authored at y = 0.6 and needs time to sink onto its suspension, so each test starts
  // from a car at rest rather than a falling one.
  void SetUp() override {
    Load(CarScene());
    Settle();
  }
  void Settle() { Frames(120); }
  ft::CarController& Car() { return *Find("PlayerCar").Get<ft::CarController>(); }
  ft::Transform& CarAt() { return Find("PlayerCar").transform(); }
  // Sets all three axes on each call, so no pedal or steering from an earlier call carries over;
  // passing zeros is how a test lets the car coast.
  void Drive(float throttle, float brake, float steer, float seconds) {
    ft::Input& input = engine.GetInput();
    input.SetAxis(ft::input::kThrottle, throttle);
    input.SetAxis(ft::input::kBrake, brake);
    input.SetAxis(ft::input::kSteer, steer);
    // The cast drops fractions of a frame: 0.5 s gives 30 frames, and a slice of 1/60 s gives
    // exactly one.
    Frames(static_cast<int>(seconds * 60));
  }
};

TEST_F(CarTest, RestsOnItsWheelsAndDrivesForward) {
  EXPECT_NEAR(Car().CurrentSpeed(), 0.0f, 0.5f);
  // Up().y is the cosine of the tilt: 0.99 allows about 8 degrees, and the 0.95 used after driving
  // about 18.
  EXPECT_GT(CarAt().Up().y, 0.99f);
  const float restHeight = CarAt().Position().y;
  EXPECT_GT(restHeight, 0.4f);  // held up by the suspension, not lying on the chassis box
  Drive(1.0f, 0.0f, 0.0f, 4.0f);
  EXPECT_GT(Car().CurrentSpeed(), 20.0f);
  // The scene gives the car no rotation, so forward is +z, and x shows any drift to the side.
  EXPECT_GT(CarAt().Position().z, 10.0f);
  EXPECT_NEAR(CarAt().Position().x, 0.0f, 0.5f);
  EXPECT_GT(CarAt().Up().y, 0.95f);
}

TEST_F(CarTest, KeepsUnderItsTopSpeed) {
  // Twenty seconds of full throttle bring the car to its plateau, so the two checks bound the
  // speed it holds: at most 3 km/h over the limit, at least 80 % of it.
  Drive(1.0f, 0.0f, 0.0f, 20.0f);
  EXPECT_LT(Car().CurrentSpeed(), Car().maxSpeedKmh + 3.0f);
  EXPECT_GT(Car().CurrentSpeed(), Car().maxSpeedKmh * 0.8f);
}

struct SteerCase {
  const char* name;
  float steer;
  float side;  // sign of the sideways drift
};

class CarSteerTest : public CarTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(CarSteerTest, SteersTowardsTheWheel) {
  Drive(0.6f, 0.0f, GetParam().steer, 3.0f);
  // Multiplying by side lets one check serve both directions: steering left to x = -3 gives -3 *
  // -1 = 3, which passes, while a drift to the wrong side turns negative and fails.
  EXPECT_GT(CarAt().Position().x * GetParam().side, 1.0f);
  EXPECT_GT(CarAt().Forward().x * GetParam().side, 0.2f);
  EXPECT_GT(CarAt().Up().y, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Wheel, CarSteerTest,
                         ::testing::Values(SteerCase{"Right", 1.0f, 1.0f},
                                           SteerCase{"Left", -1.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarTest, SteeringNarrowsAsSpeedGrows) {
  // Half a second at a standstill gives the wheels time to turn fully, which makes this the widest
  // angle to compare with.
  Drive(0.0f, 0.0f, 1.0f, 0.5f);
  const float parkedLock = Car().SteeringDegrees();
  // Speed is built up with straight wheels first, so the last half second measures the lock at
  // speed and not during the run-up.
  Drive(1.0f, 0.0f, 0.0f, 12.0f);
  Drive(1.0f, 0.0f, 1.0f, 0.5f);
  EXPECT_NEAR(parkedLock, Car().maxSteerDegrees, 0.5f);
  EXPECT_LT(Car().SteeringDegrees(), parkedLock * 0.8f);
}

TEST_F(CarTest, FullLockAtTopSpeedNeverRollsIt) {
  Drive(1.0f, 0.0f, 0.0f, 10.0f);
  for (int i = 0; i < 600; ++i) {
    // One frame per pass. The steering swaps sides every 120 frames: right for frames 0 to 119,
    // left for 120 to 239, and so on, five swings in ten seconds. Checking after each frame
    // catches a roll that would right itself later.
    Drive(1.0f, 0.0f, (i / 120) % 2 ? -1.0f : 1.0f, 1.0f / 60);
    ASSERT_GT(CarAt().Up().y, 0.9f) << "frame " << i;
  }
}

TEST_F(CarTest, BrakesByItselfWithoutThrottleAndReversesOnBrakeWhenStopped) {
  Drive(1.0f, 0.0f, 0.0f, 3.0f);
  ASSERT_GT(Car().CurrentSpeed(), 15.0f);
  // No pedal is pressed here, so the car must come to rest by its own slowing before the brake can
  // mean reverse.
  Drive(0.0f, 0.0f, 0.0f, 8.0f);
  EXPECT_LT(Car().CurrentSpeed(), 1.0f);
  const float stoppedZ = CarAt().Position().z;
  Drive(0.0f, 1.0f, 0.0f, 3.0f);
  // The speed is positive although the car goes backwards, so it carries no direction; the drop in
  // z below proves the reversing.
  EXPECT_GT(Car().CurrentSpeed(), 5.0f);
  EXPECT_LT(CarAt().Position().z, stoppedZ - 2.0f);
}

TEST_F(CarTest, BrakePedalStopsAMovingCarQuickly) {
  Drive(1.0f, 0.0f, 0.0f, 4.0f);
  const float speed = Car().CurrentSpeed();
  Drive(0.0f, 1.0f, 0.0f, 1.0f);
  EXPECT_LT(Car().CurrentSpeed(), speed * 0.5f);
}

TEST_F(CarTest, FreezingItsBodyStopsItAndUnfreezingLetsItDriveAgain) {
  Drive(1.0f, 0.0f, 0.0f, 3.0f);
  ft::Rigidbody& body = *Find("PlayerCar").Get<ft::Rigidbody>();
  body.SetConstraints(ft::Rigidbody::kFreezeAll);
  // No frame runs between freezing and this check, so the speed has to read zero as soon as the
  // constraints are set.
  EXPECT_EQ(Car().CurrentSpeed(), 0.0f);
  const ft::Vec3 held = CarAt().Position();
  Drive(1.0f, 0.0f, 0.5f, 2.0f);
  // Exact equality is meant: under throttle and steering a frozen body may not shift by even a
  // rounding error.
  EXPECT_EQ(CarAt().Position(), held);
  body.SetConstraints(ft::Rigidbody::kNone);
  Drive(1.0f, 0.0f, 0.0f, 2.0f);
  EXPECT_GT(Car().CurrentSpeed(), 10.0f);
}

TEST_F(CarTest, DrivesOnlyWhileItsControllerIsEnabledOnAnActiveObject) {
  Car().SetEnabled(false);
  Drive(1.0f, 0.0f, 1.0f, 3.0f);
  EXPECT_LT(Car().CurrentSpeed(), 0.5f);
  // The disabled controller ignores the pedals but still holds the car up, so a small creep of up
  // to 0.1 m is tolerated.
  EXPECT_NEAR(CarAt().Position().z, 0.0f, 0.1f);
  EXPECT_GT(CarAt().Position().y, 0.4f);  // still on its wheels while parked
  Car().SetEnabled(true);
  Drive(1.0f, 0.0f, 0.0f, 3.0f);
  EXPECT_GT(Car().CurrentSpeed(), 15.0f);
  // A deactivated car leaves the road; back again, it drives from where it was.
  Find("PlayerCar").SetActive(false);
  // Taken after the deactivation, so it also shows that the object can still be found and read
  // while inactive.
  const ft::Vec3 parked = CarAt().Position();
  Drive(1.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(CarAt().Position(), parked);
  Find("PlayerCar").SetActive(true);
  Drive(1.0f, 0.0f, 0.0f, 2.0f);
  EXPECT_GT(CarAt().Position().z, parked.z + 2.0f);
}

// A parked car at rest reuses what its wheels found instead of casting their rays again, and
// casts them once it is driven, moved, pushed or approached.
struct WakeCase {
  const char* what;
  // A plain function pointer, so the cases below are lambdas without captures and reach everything
  // through the engine they are given.
  void (*wake)(ft::Engine& engine);
  // Zero sets no demand on distance; such a case is judged by its rays and by the car staying
  // upright.
  float metres;  // it goes at least this far in the two seconds after
};

class CarWakeTest : public CarTest, public ::testing::WithParamInterface<WakeCase> {
 protected:
  // Replaces the base SetUp instead of calling it, because the scene needs the extra child from
  // the start.
  void SetUp() override {
    // A child stands well away from the car until a case sends it walking into it.
    Load(CarScene("[0,0,0]", R"(,{"name":"Child","position":[-6,0,0],"components":[
      {"type":"CharacterController"},{"type":"Walker"}]})"));
    Settle();
  }
};

// The wake lambdas have no fixture to call Find on. The result is dereferenced unchecked, so the
// name must exist in the scene.
ft::GameObject& Named(ft::Engine& engine, std::string_view name) {
  return *engine.GetWorld().FindPath(name);
}

TEST_P(CarWakeTest, AParkedCarCastsNoWheelRaysUntilDrivenMovedPushedOrApproached) {
  Car().SetEnabled(false);
  Frames(6 * 60);  // it sleeps after five seconds at rest
  // The count is a running total, so the test compares later readings with this one instead of
  // expecting zero.
  const std::uint64_t rays = Car().WheelRaysCast();
  const ft::Vec3 parked = CarAt().Position();
  Frames(120);
  EXPECT_EQ(Car().WheelRaysCast(), rays) << "parked at rest, nobody near";
  EXPECT_EQ(CarAt().Position(), parked);

  GetParam().wake(engine);
  Frames(120);
  // More than 100 new rays over 120 frames rules out a single cast at the moment of waking: the
  // wheels must keep on casting.
  EXPECT_GT(Car().WheelRaysCast(), rays + 100) << GetParam().what;
  EXPECT_GE(glm::distance(CarAt().Position(), parked), GetParam().metres) << GetParam().what;
  EXPECT_GT(CarAt().Position().y, 0.4f) << GetParam().what << ": on its wheels";
  EXPECT_GT(CarAt().Up().y, 0.95f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, CarWakeTest,
    ::testing::Values(WakeCase{"driven",
                               [](ft::Engine& e) {
                                 Named(e, "PlayerCar").Get<ft::CarController>()->SetEnabled(true);
                                 e.GetInput().SetAxis(ft::input::kThrottle, 1.0f);
                               },
                               2.0f},
                      WakeCase{"moved",
                               [](ft::Engine& e) {
                                 ft::Transform& car = Named(e, "PlayerCar").transform();
                                 // Lifted by half a metre as well, so the car has to drop and find
                                 // the ground again at its new place, 5 m to the side.
                                 car.SetPosition(car.Position() + ft::Vec3{5.0f, 0.5f, 0.0f});
                               },
                               4.0f},
                      WakeCase{"pushed",
                               [](ft::Engine& e) {
                                 // The controller stays disabled here, so the push is soon braked;
                                 // 0.2 m is enough to show that it moved.
                                 Named(e, "PlayerCar").Get<ft::Rigidbody>()->SetVelocity({0, 0, 3});
                               },
                               0.2f},
                      WakeCase{"approached",
                               [](ft::Engine& e) {
                                 // The child starts 6 m away. Less half the car's width (0.9) and
                                 // the capsule's radius (0.4), 4.7 m remain, which 3 m/s covers in
                                 // about 1.6 s, inside the two seconds allowed.
                                 Named(e, "Child").Get<Walker>()->velocity = {3.0f, 0.0f, 0.0f};
                               },
                               0.0f}));

// Sleeping changes nothing a player could see: the same wait and drive, once with the car
// asleep while parked and once kept awake by a child standing just behind it, go the same way.
TEST_F(CarTest, ACarThatSleptWhileParkedDrivesAsOneThatStayedAwake) {
  // Each run owns its engine, so the two simulations share no world or input. The path gets one
  // position per frame, parked time included.
  struct Run {
    ft::Engine engine;
    std::uint64_t parkedRays = 0;
    std::vector<ft::Vec3> path;
  };
  auto drive = [](Run& run, float childZ) {
    ft::Engine& e = run.engine;
    ASSERT_TRUE(e.LoadSceneFromText(CarScene(
        "[0,0,0]", R"(,{"name":"Child","position":[0,0,)" + std::to_string(childZ) +
                       R"(],"components":[{"type":"CharacterController"},{"type":"Walker"}]})")));
    ft::CarController& car = *Named(e, "PlayerCar").Get<ft::CarController>();
    ft::Input& input = e.GetInput();
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        e.Frame(1.0f / 60);
        run.path.push_back(Named(e, "PlayerCar").transform().Position());
      }
    };
    car.SetEnabled(false);
    frames(6 * 60);  // asleep after five seconds at rest
    const std::uint64_t before = car.WheelRaysCast();
    frames(120);
    // Only rays cast during the last 120 parked frames count, after the time the car needs to fall
    // asleep.
    run.parkedRays = car.WheelRaysCast() - before;
    car.SetEnabled(true);
    input.SetAxis(ft::input::kThrottle, 1.0f);
    input.SetAxis(ft::input::kSteer, 0.5f);
    frames(120);
    input.SetAxis(ft::input::kThrottle, 0.0f);
    input.SetAxis(ft::input::kBrake, 1.0f);
    frames(60);
  };
  Run asleep;
  Run awake;
  drive(asleep, -40.0f);
  // The car's box ends at z = -2 and the capsule's radius is 0.4, so 2.8 - 2.0 - 0.4 leaves a gap
  // of 0.4 m: near enough to keep the car awake without touching it.
  drive(awake, -2.8f);  // 0.4 m behind the bumper
  EXPECT_EQ(asleep.parkedRays, 0u);
  EXPECT_GT(awake.parkedRays, 0u);
  ASSERT_EQ(asleep.path.size(), awake.path.size());
  float apart = 0.0f;
  // Both paths hold one entry per frame, so equal indexes compare the same moment, and the largest
  // gap of the whole run is kept.
  for (std::size_t i = 0; i < asleep.path.size(); ++i)
    apart = std::max(apart, glm::distance(asleep.path[i], awake.path[i]));
  // Awake, the parked car creeps a little on its handbrake; asleep, it stands still: the two
  // drives part by centimetres, not by anything a child could see.
  EXPECT_LT(apart, 0.25f);
  // Guards against an empty success, since two cars that never moved would also stay close
  // together.
  EXPECT_GT(glm::distance(asleep.path.back(), asleep.path.front()), 5.0f) << "it drove";
}

TEST_F(CarTest, EnginePitchFollowsTheThrottle) {
  ft::AudioSource& engineSound = *Find("PlayerCar").Get<ft::AudioSource>();
  const float idle = engineSound.pitch;
  Drive(1.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_GT(engineSound.pitch, idle + 0.5f);
  Drive(0.0f, 0.0f, 0.0f, 2.0f);
  EXPECT_NEAR(engineSound.pitch, idle, 0.05f);
}

TEST_F(CarTest, FollowCameraTrailsBehindAndLooksAtTheCar) {
  // The curve swings the camera round with the car, and the coasting afterwards gives it time to
  // catch up before its distance is measured.
  Drive(1.0f, 0.0f, 0.3f, 4.0f);
  Drive(0.0f, 0.0f, 0.0f, 3.0f);
  const ft::Transform& rig = Find("CarCamera").transform();
  const ft::Vec3 toCar = CarAt().Position() - rig.Position();
  // Height is left out of this distance and checked on its own below: about 8 m behind and 3.5 m
  // above.
  EXPECT_NEAR(glm::length(ft::Vec2(toCar.x, toCar.z)), 8.0f, 1.0f);
  EXPECT_NEAR(rig.Position().y - CarAt().Position().y, 3.5f, 0.5f);
  EXPECT_GT(glm::dot(glm::normalize(toCar), rig.Forward()), 0.95f);
  // Behind: the car faces away from the camera.
  EXPECT_GT(
      glm::dot(ft::Vec2(toCar.x, toCar.z), ft::Vec2(CarAt().Forward().x, CarAt().Forward().z)),
      0.0f);
}

TEST_F(CarTest, FollowCameraLagsBehindASuddenMove) {
  Frames(1);
  const ft::Vec3 before = Find("CarCamera").transform().Position();
  CarAt().SetPosition(CarAt().Position() + ft::Vec3{0.0f, 0.0f, 20.0f});
  Frames(1);
  // After one frame the camera must have started to follow but not arrived: snapping along would
  // move it about 20 m, ignoring the jump hardly at all.
  const float moved = glm::distance(Find("CarCamera").transform().Position(), before);
  EXPECT_GT(moved, 0.5f);
  EXPECT_LT(moved, 10.0f);
}

TEST_F(CarTest, MiniMapFollowsTheTargetItIsGiven) {
  ft::MiniMap& map = *Find("MiniMap").Get<ft::MiniMap>();
  EXPECT_EQ(map.Target(), &Find("PlayerCar"));
  EXPECT_EQ(map.viewRadius, 40.0f);
  map.SetTarget(&Find("CarCamera"));
  EXPECT_EQ(map.Target(), &Find("CarCamera"));
  engine.Destroy(Find("CarCamera"));
  // A frame runs after Destroy before the map is asked again; it must then report null and not a
  // pointer to the removed object.
  Frames(1);
  EXPECT_EQ(map.Target(), nullptr);
  map.SetTarget(nullptr);
  EXPECT_EQ(map.Target(), nullptr);
}

// A wall across the road ahead: the car driven into it is thrown back, not left pressed on it.
TEST_F(EngineTest, ACarDrivenIntoAWallBouncesBack) {
  Load(R"({"objects":[)" + GroundObject(100.0f) + R"(,
    {"name":"Wall","position":[0,2,16],"scale":[20,4,1],"components":[{"type":"BoxCollider"}]},
    {"name":"Car","position":[0,0.6,0],"components":[
      {"type":"Rigidbody","mass":1200,"centerOfMass":[0,-0.4,0]},
      {"type":"BoxCollider","size":[1.8,1.0,4.0]},{"type":"CarController"}]}]})");
  ft::Input& input = engine.GetInput();
  input.SetAxis(ft::input::kThrottle, 1.0f);
  ft::Transform& car = Find("Car").transform();
  // The wall's near face is at z = 15.5 and the car's nose 2 m ahead of its centre.
  float nearest = 100.0f;
  // Stops when the centre passes z = 13, with the nose at 15 and half a metre from the wall, or
  // after 240 frames if the car never gets there. The throttle is then released so that it cannot
  // push against the rebound.
  for (int frame = 0; frame < 240 && car.Position().z < 13.0f; ++frame) Frames(1);
  input.SetAxis(ft::input::kThrottle, 0.0f);
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    // The gap between nose and wall: a centre at z = 13.4 gives 15.5 - 15.4 = 0.1. The smallest
    // value shows the contact, the last one the rebound.
    nearest = std::min(nearest, 15.5f - (car.Position().z + 2.0f));
  }
  EXPECT_LT(nearest, 0.3f) << "it reached the wall";
  EXPECT_GT(15.5f - (car.Position().z + 2.0f), 0.5f) << "and came back off it";
  EXPECT_GT(car.Up().y, 0.95f);
}

}  // namespace
}  // namespace fttest
