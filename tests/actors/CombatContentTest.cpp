// The fights as "MainScene" authors them: level 4's scorpions, level 8's kids and scorpions,
// level 6's runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/AttackBehaviour.hpp"
#include "actors/EnemyAttack.hpp"
#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerFind.hpp"
#include "actors/PlayerFollow.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "actors/RunFromPlayer.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/media/AudioSource.hpp"
#include "services/QuestGame.hpp"

namespace {

using fttest::MainSceneHarness;

float Distance(const ft::GameObject& a, const ft::GameObject& b) {
  return glm::distance(a.transform().Position(), b.transform().Position());
}

// Turns the player toward an object by dragging the look axis, as a finger on the screen does:
// a frame's drag reads at most one unit (20 degrees), so a wide turn takes a few frames.
void TurnToward(MainSceneHarness& game, const ft::GameObject& target) {
  ft::Input& input = game.engine.GetInput();
  for (int frame = 0; frame < 20; ++frame) {
    const ft::Vec3 f = game.Player().transform().Forward();
    const ft::Vec3 d = target.transform().Position() - game.Player().transform().Position();
    const float degrees = glm::degrees(std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z));
    if (std::abs(degrees) < 0.5f) break;
    input.SetAxis("LookX", std::clamp(degrees / 20.0f, -1.0f, 1.0f));
    game.Frames(1);
  }
  input.SetAxis("LookX", 0.0f);
}

// Turns toward the scorpion and walks forward by the joystick alone until it has seen the player.
void WalkUntilSeen(MainSceneHarness& game, const ft::GameObject& scorpion) {
  ft::GameObject& player = game.Player();
  ft::Input& input = game.engine.GetInput();
  TurnToward(game, scorpion);
  input.SetAxis(ft::input::kVertical, 1.0f);
  for (int i = 0; i < 10 * fttest::kFramesPerSecond && Distance(player, scorpion) > 11.5f; ++i)
    game.Frames(1);
  input.SetAxis(ft::input::kVertical, 0.0f);
}

// Walks up to the scorpion until it has seen the player, then waits for it to come within reach
// (round what stands between them), turns to it and strikes with "Fire1" until it is gone.
void FightByInput(MainSceneHarness& game, const std::string& scorpionPath) {
  ft::GameObject& player = game.Player();
  const ft::ObjectRef scorpion(&game.Object(scorpionPath));
  ft::Input& input = game.engine.GetInput();
  WalkUntilSeen(game, *scorpion);
  for (int i = 0; i < 10 * fttest::kFramesPerSecond && Distance(player, *scorpion) > 2.0f; ++i)
    game.Frames(1);
  TurnToward(game, *scorpion);
  for (int strike = 0; strike < 8 && scorpion; ++strike) {
    input.SetButton(ft::input::kFire, true);
    game.Frames(1);
    input.SetButton(ft::input::kFire, false);
    game.Seconds(0.5);
  }
  EXPECT_FALSE(scorpion) << scorpionPath << " survived eight strikes";
}

TEST(CombatContent, Level4IsWonByStrikingTheThreeScorpions) {
  MainSceneHarness game(4);
  ASSERT_TRUE(game.loaded);
  game.ConfirmInfoBox();
  ft::GameObject& enemies = game.Object("Levels/Level4/Level4Content/Enemies");
  EXPECT_FALSE(enemies.Child(2)->ActiveSelf());

  FightByInput(game, "Levels/Level4/Level4Content/Enemies/EnemySlot0/Scorpion0");
  EXPECT_EQ(game.Count("Remaning Enemies2"), 1);
  FightByInput(game, "Levels/Level4/Level4Content/Enemies/EnemySlot1/Scorpion1");
  EXPECT_EQ(game.Count("Remaning Enemies1"), 1);
  EXPECT_TRUE(enemies.Child(2)->ActiveSelf());
  FightByInput(game, "Levels/Level4/Level4Content/Enemies/EnemySlot2/Scorpion2");
  EXPECT_EQ(game.Count("All enemies Dead"), 1);
  game.Seconds(3.1);
  EXPECT_TRUE(game.Gm().SuccessBox->ActiveSelf());
  EXPECT_GT(game.Player().Get<PlayerHealthBehaviour>()->health, 0.0f);
}

// The player walks up to the first scorpion and lets it bite until the level fails: several
// bites first, then the death body, the main camera off and the failure sound.
TEST(CombatContent, Level4IsLostWhenThePlayerLetsTheScorpionBite) {
  MainSceneHarness game(4);
  ASSERT_TRUE(game.loaded);
  game.ConfirmInfoBox();
  const ft::AudioSource& sound = *game.Object("GameController").Get<ft::AudioSource>();
  const ft::SoundClip fail = game.Gm().FailSound;
  WalkUntilSeen(game, game.Object("Levels/Level4/Level4Content/Enemies/EnemySlot0/Scorpion0"));
  int frames = 0;
  while (sound.CountOneShots(fail.name, 1.0f) == 0 && frames++ < 60 * fttest::kFramesPerSecond)
    game.Frames(1);
  ASSERT_EQ(sound.CountOneShots(fail.name, 1.0f), 1);
  // Ten bites one and a half seconds apart.
  EXPECT_GT(frames, 12 * fttest::kFramesPerSecond);
  EXPECT_NE(game.engine.GetWorld().FindPath("PlayerDeathBody"), nullptr);
  EXPECT_FALSE(game.Gm().MainCamera->gameObject().ActiveSelf());
  EXPECT_FALSE(game.Gm().FailedBox->ActiveSelf());
}

// A fair fight for a child: four strikes end a scorpion, the player and the kids outlast several
// bites, and a scorpion gives up beyond its radius.
TEST(CombatContent, EveryFightInTheSceneIsFair) {
  // The scorpions out at the start: level 4's third comes later, and level 8's once its plants
  // are picked.
  for (const auto& [level, expected] : {std::pair{4, 2}, std::pair{8, 2}}) {
    SCOPED_TRACE("level " + std::to_string(level));
    MainSceneHarness game(level);
    ASSERT_TRUE(game.loaded);
    const int strike = game.Player().Get<AttackBehaviour>()->attackDamage;
    int scorpions = 0;
    for (ft::GameObject* root : game.engine.GetWorld().Roots()) {
      if (root->IsTemplate()) continue;
      auto visit = [&](auto& self, ft::GameObject& o) -> void {
        if (auto* health = o.Get<HealthBehaviour>(); health && o.ActiveInHierarchy()) {
          ++scorpions;
          EXPECT_GT(health->health, 3 * strike) << o.Path();
          EXPECT_LE(health->health, 4 * strike) << o.Path();
          const int bite = o.Get<EnemyAttack>()->attackDamage;
          const ft::GameObject& prey = *o.Get<PlayerFind>()->Player;
          EXPECT_GE(prey.Get<PlayerHealthBehaviour>()->health, 5.0f * static_cast<float>(bite))
              << o.Path();
          EXPECT_LE(o.Get<PlayerFind>()->DetectDistance, 12) << o.Path();
        }
        for (ft::GameObject* child : o.Children()) self(self, *child);
      };
      visit(visit, *root);
    }
    EXPECT_EQ(scorpions, expected);
  }
}

TEST(CombatContent, Level8KidsFollowThePlayerAndTheDeathOfOneFailsTheLevel) {
  MainSceneHarness game(8);
  ASSERT_TRUE(game.loaded);
  game.ConfirmInfoBox();
  ft::GameObject& kid = game.Object("Levels/Level8/Level8Garden/Kid0");
  EXPECT_EQ(kid.tag, "Ally");
  EXPECT_EQ(kid.Get<PlayerFollow>()->Player.Get(), &game.Player());
  EXPECT_EQ(game.Object("Levels/Level8/Level8Garden/Scorpion0").Get<PlayerFind>()->Player.Get(),
            &kid);
  kid.Get<PlayerHealthBehaviour>()->TakeDamage(1000);
  game.Seconds(2.9);
  EXPECT_FALSE(game.Gm().FailedBox->ActiveSelf());
  game.Seconds(0.2);
  EXPECT_TRUE(game.Gm().FailedBox->ActiveSelf());
}

// Level 8's story is its plants: every scorpion out before they are picked can be struck away
// without ending the level; the last one comes out by the gate only with the third plant.
TEST(CombatContent, Level8IsNotWonByStrikingItsScorpionsBeforeItsPlantsArePicked) {
  MainSceneHarness game(8);
  ASSERT_TRUE(game.loaded);
  game.ConfirmInfoBox();
  const QuestGame& quest = *game.Object("GameController").Get<QuestGame>();
  int struck = 0;
  for (const ft::ObjectRef& scorpion : quest.QID[8].Enemies) {
    if (!scorpion->ActiveInHierarchy()) continue;
    scorpion->Get<HealthBehaviour>()->TakeDamage(1000);
    ++struck;
  }
  EXPECT_EQ(struck, 2);
  game.Seconds(5);
  EXPECT_EQ(game.Count("All enemies Dead"), 0);
  EXPECT_FALSE(game.Gm().SuccessBox->ActiveSelf());
  EXPECT_FALSE(game.Object("Levels/Level8/Level8Garden/Scorpion1").ActiveSelf());
}

TEST(CombatContent, Level6RunnerBacksAwayFromThePlayer) {
  MainSceneHarness game(6);
  ASSERT_TRUE(game.loaded);
  game.ConfirmInfoBox();
  ft::GameObject& runner = game.Object("Levels/Level6/Runner");
  const RunFromPlayer& flight = *runner.Get<RunFromPlayer>();
  const int minDist = flight.MinDist;
  game.Player().transform().SetPosition(runner.transform().Position() + ft::Vec3{2, 0, 0});
  // Long enough for him to back the whole way at his speed, and a little more.
  game.Seconds((minDist - 2.0) / flight.MoveSpeed + 0.5);
  EXPECT_GE(Distance(runner, game.Player()), static_cast<float>(minDist) - 0.1f);
  EXPECT_NEAR(runner.transform().Position().y, 0.0f, 0.1f);
}

}  // namespace
