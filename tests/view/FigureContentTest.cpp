#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "view/FigurePose.hpp"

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

}  // namespace
