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

// Every body left where someone fell is drawn as a figure lying in its "die" pose, of the kind
// that fell: the player, a kid or a scorpion. Levels 4 and 8 between them hold every kind.
struct DeathCase {
  int level;
  std::vector<std::string> kinds;  // of the bodies' figures, in the order the fallers are found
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
  std::vector<std::string> kinds;
  for (const ft::GameObject* body : templates) {
    ft::GameObject& copy = h.engine.Instantiate(*body, {0, 0, 0}, ft::Quat(1, 0, 0, 0));
    h.engine.Frame(fttest::kFrame);
    const ft::CharacterFigure* figure = copy.Get<ft::CharacterFigure>();
    ASSERT_NE(figure, nullptr) << body->name;
    EXPECT_EQ(ft::view::MotionOf(copy), ft::view::Motion::Die) << body->name;
    kinds.push_back(figure->kind);
  }
  EXPECT_EQ(kinds, GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(Levels, DeathBodyFigures,
                         ::testing::Values(DeathCase{4, {"child", "scorpion", "scorpion"}},
                                           DeathCase{8,
                                                     {"child", "child", "child", "scorpion",
                                                      "scorpion", "scorpion"}}),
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
    EXPECT_EQ(figure->kind, "child");
    EXPECT_LT(figure->height, 1.2f) << o.name << " is a kid, smaller than the player";
    EXPECT_EQ(ft::view::MotionOf(o), ft::view::Motion::Sit) << o.name;
  }
  EXPECT_GE(figures, 2);
}

}  // namespace
