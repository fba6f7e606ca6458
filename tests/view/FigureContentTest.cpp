#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Physics.hpp"
#include "view/BodyInterpolator.hpp"
#include "view/DrawList.hpp"
#include "view/FigurePose.hpp"
#include "view/SceneGather.hpp"

namespace {

using fttest::MainSceneHarness;

// Every body left where someone fell is drawn as a figure lying in its "die" pose, with the body
// of the one that fell: a biped (the player, a kid) or a crawler (a scorpion). Levels 4 and 8
// between them hold both; each keeps its last scorpion out of sight at the start.
struct DeathCase {
  int level;
  std::vector<std::string> bodies;  // of the bodies' figures, in the order the fallers are found
};

class DeathBodyFigures : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathBodyFigures, LieAsFiguresInTheirDiePose) {
  MainSceneHarness h(GetParam().level);
  ASSERT_TRUE(h.loaded);
  ft::World& world = h.engine.GetWorld();
  std::vector<const ft::GameObject*> templates;
  for (const PlayerHealthBehaviour* p : world.FindAll<PlayerHealthBehaviour>())
    templates.push_back(&*p->DeathBody);
  for (const HealthBehaviour* e : world.FindAll<HealthBehaviour>())
    templates.push_back(&*e->DeathBody);
  std::vector<std::string> bodies;
  for (const ft::GameObject* body : templates) {
    ft::GameObject& copy = h.engine.Instantiate(*body, {0, 0, 0}, ft::Quat(1, 0, 0, 0));
    h.engine.Frame(fttest::kFrame);
    const ft::CharacterFigure* figure = copy.Get<ft::CharacterFigure>();
    ASSERT_NE(figure, nullptr) << body->name;
    EXPECT_EQ(ft::view::MotionOf(copy), ft::view::Motion::Die) << body->name;
    bodies.push_back(figure->body);
  }
  EXPECT_EQ(bodies, GetParam().bodies);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DeathBodyFigures,
    ::testing::Values(DeathCase{4, {"biped", "crawler", "crawler"}},
                      DeathCase{8, {"biped", "biped", "biped", "crawler", "crawler"}}),
    [](const ::testing::TestParamInfo<DeathCase>& info) {
      return "Level" + std::to_string(info.param.level);
    });

// The kids seated in the car once the teacher is picked up sit there as small figures.
TEST(SeatedKidsFigures, SitInTheCarAsSmallFigures) {
  MainSceneHarness h(1);
  ASSERT_TRUE(h.loaded);
  ft::GameObject& seated = h.Object("PlayerCar/KidsSeated");
  seated.SetActive(true);
  h.engine.Frame(fttest::kFrame);
  int figures = 0;
  for (const ft::CharacterFigure* figure : h.engine.GetWorld().FindAll<ft::CharacterFigure>()) {
    const ft::GameObject& o = figure->gameObject();
    if (o.Parent() != &seated) continue;
    ++figures;
    EXPECT_EQ(figure->body, ft::CharacterFigure::kBiped);
    EXPECT_LT(figure->height, 1.2f) << o.name << " is a kid, smaller than the player";
    EXPECT_EQ(ft::view::MotionOf(o), ft::view::Motion::Sit) << o.name;
  }
  EXPECT_GE(figures, 2);
}

// The player jumps from standing and then on the move, on the real level-3 ground: the figure
// takes its jump pose on every frame its character is off the ground and on no other, and once
// down it stands or walks again (every take-off sets the model's jump flag and nothing clears
// it, so the flag alone says a jump happened once, not that one is under way).
TEST(PlayerFigure, TakesItsJumpPoseOnlyWhileOffTheGround) {
  using ft::view::Motion;
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Seconds(1.0);
  ft::Input& input = h.engine.GetInput();
  const ft::GameObject& model = h.Object("Player/Model0");
  const ft::CharacterController& controller = *h.Player().Get<ft::CharacterController>();
  struct Run {
    const char* name;
    float stick;    // "Vertical"
    Motion ground;  // the pose on the ground
  };
  for (const Run run : {Run{"standing", 0.0f, Motion::Idle}, Run{"walking", 0.5f, Motion::Walk}}) {
    input.SetAxis(ft::input::kVertical, run.stick);
    h.Frames(8);
    ASSERT_EQ(ft::view::MotionOf(model), run.ground) << run.name << ", before the jump";
    input.SetButton(ft::input::kJump, true);
    h.Frames(1);
    input.SetButton(ft::input::kJump, false);
    int airborne = 0;
    for (int frame = 0; frame < 2 * fttest::kFramesPerSecond; ++frame) {
      const bool inTheAir = !controller.IsGrounded();
      airborne += inTheAir ? 1 : 0;
      EXPECT_EQ(ft::view::MotionOf(model), inTheAir ? Motion::Jump : run.ground)
          << run.name << ", frame " << frame << " after the take-off";
      h.Frames(1);
    }
    // Up at 8 and down at 20 per second squared: 0.8 s in the air, then more than a second down.
    EXPECT_NEAR(airborne, 0.8 * fttest::kFramesPerSecond, 3) << run.name;
    EXPECT_TRUE(controller.IsGrounded()) << run.name;
  }
}

// The round shadow a frame draws right under a point (none when there is none).
std::optional<ft::view::Instance> ShadowUnder(ft::Engine& engine, ft::Vec3 at) {
  ft::view::DrawList list;
  ft::view::GatherScene(engine.GetWorld(), ft::view::BodyInterpolator{}, ft::view::GatherFrame{},
                        list);
  for (const ft::view::Instance& disc : list.translucent[std::size_t(ft::view::Shape::Disc)])
    if (std::abs(disc.model[3].x - at.x) < 1e-3f && std::abs(disc.model[3].z - at.z) < 1e-3f)
      return disc;
  return std::nullopt;
}

// The player jumps on the real level-3 ground: while the figure rises and falls its round shadow
// stays on the ground under it, a little smaller than on the ground, and is back at full size
// under its feet once it has landed.
TEST(PlayerFigure, CastsItsShadowOnTheGroundBelowThroughAJump) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Seconds(1.0);
  ft::Input& input = h.engine.GetInput();
  ft::GameObject& player = h.Player();
  const ft::CharacterController& controller = *player.Get<ft::CharacterController>();
  ASSERT_TRUE(controller.IsGrounded());
  const float ground = player.transform().Position().y;
  const std::optional<ft::view::Instance> standing =
      ShadowUnder(h.engine, player.transform().Position());
  ASSERT_TRUE(standing);
  const float standingWidth = glm::length(ft::Vec3(standing->model[0]));
  // Just above the ground: a standing capsule keeps a skin width over it, a shadow a little more.
  constexpr float kOverGround = 0.06f;
  EXPECT_NEAR(standing->model[3].y, ground, kOverGround);

  input.SetButton(ft::input::kJump, true);
  h.Frames(1);
  input.SetButton(ft::input::kJump, false);
  float highest = ground;
  for (int frame = 0; frame < 2 * fttest::kFramesPerSecond; ++frame) {
    const ft::Vec3 feet = player.transform().Position();
    const std::optional<ft::view::Instance> shadow = ShadowUnder(h.engine, feet);
    ASSERT_TRUE(shadow) << "frame " << frame;
    EXPECT_NEAR(shadow->model[3].y, ground, kOverGround)
        << "frame " << frame << ", feet at " << feet.y;
    if (!controller.IsGrounded()) {
      EXPECT_LT(glm::length(ft::Vec3(shadow->model[0])), standingWidth) << "frame " << frame;
    }
    highest = std::max(highest, feet.y);
    h.Frames(1);
  }
  EXPECT_GT(highest - ground, 1.0f) << "the jump went up";
  ASSERT_TRUE(controller.IsGrounded());
  const std::optional<ft::view::Instance> landed =
      ShadowUnder(h.engine, player.transform().Position());
  ASSERT_TRUE(landed);
  EXPECT_NEAR(glm::length(ft::Vec3(landed->model[0])), standingWidth, 1e-4f);
}

// The player's car in the real level 0: parked in its drive and then driven out onto the road,
// its shadow lies on the ground its wheels stand on, not under its body, which rides on the
// springs above it, and is as long as the car.
TEST(CarShadow, LiesOnTheGroundUnderTheCarParkedAndDriven) {
  MainSceneHarness h(0);
  ASSERT_TRUE(h.loaded);
  ft::GameObject& car = h.Car();
  // A shadow lies a little over the ground; the drive stands a little over the road.
  constexpr float kOverGround = 0.1f;
  const auto groundUnder = [&h](ft::Vec3 at) {
    ft::RaycastHit hit;
    EXPECT_TRUE(ft::physics::Raycast(h.engine, at, -ft::kWorldUp, 10.0f, hit, 1 << 0));
    return hit.point.y;
  };
  const auto checkShadow = [&](const char* when, int frame) {
    const ft::Vec3 body = h.Object("PlayerCar/Body").transform().Position();
    const std::optional<ft::view::Instance> shadow = ShadowUnder(h.engine, body);
    ASSERT_TRUE(shadow) << when << ", frame " << frame;
    EXPECT_NEAR(shadow->model[3].y, groundUnder(body), kOverGround) << when << ", frame " << frame;
    // An oval along the car, a little longer than the car.
    const ft::Vec3 along(shadow->model[2]);
    EXPECT_GT(glm::length(along), 4.0f) << when << ", frame " << frame;
    EXPECT_LT(glm::length(ft::Vec3(shadow->model[0])), 0.6f * glm::length(along));
    EXPECT_GT(std::abs(glm::dot(glm::normalize(along), car.transform().Forward())), 0.99f)
        << when << ", frame " << frame;
  };
  h.Seconds(1.0);
  for (int frame = 0; frame < 16; ++frame, h.Frames(1)) checkShadow("parked", frame);
  h.ConfirmInfoBox();
  h.Seconds(2.0);
  h.engine.GetInput().SetAxis(ft::input::kThrottle, 1.0f);
  const ft::Vec3 start = car.transform().Position();
  for (int frame = 0; frame < 2 * fttest::kFramesPerSecond; ++frame, h.Frames(1))
    checkShadow("driving", frame);
  EXPECT_GT(glm::distance(car.transform().Position(), start), 3.0f) << "the car drove";
}

}  // namespace
