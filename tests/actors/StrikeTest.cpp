/*
 * Checks close combat between the player and a scorpion, from the button press or timer to the
 * health lost, the clip and the sound. Fight loads the combat scene and keeps pointers to both
 * fighters. The player strikes through the "Fire1" input and so needs frames to run, while bites
 * are either called directly on EnemyAttack or left to a PlayerFind that a test adds to the
 * scorpion. Damage and wait times are set on the components before the frames that use them.
 */
#include <gtest/gtest.h>

#include "actors/AttackBehaviour.hpp"
#include "actors/CombatScene.hpp"
#include "actors/EnemyAttack.hpp"
#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerFind.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/AudioSource.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// The pointers belong to the engine's world, so they are of use only while the object lives. A
// test that kills the scorpion has to look it up by name afterwards.
struct Fight {
  ft::Engine engine;
  ft::GameObject* player = nullptr;
  ft::GameObject* scorpion = nullptr;

  explicit Fight(const std::string& extraObjects = "") {
    EXPECT_TRUE(engine.LoadSceneFromText(CombatScene(extraObjects)));
    player = engine.GetWorld().FindPath("Player");
    scorpion = engine.GetWorld().FindPath("Scorpion");
  }
  // One press of "Fire1": down for a frame, then up for a frame.
  void Press() {
    // The frame with the button up makes the next call a new press. One call therefore takes 2 /
    // 60 s, about 0.033 s, which the cool-down cases count on.
    engine.GetInput().SetButton(ft::input::kFire, true);
    engine.Frame(kFrame);
    engine.GetInput().SetButton(ft::input::kFire, false);
    engine.Frame(kFrame);
  }
  int ScorpionHealth() const { return scorpion->Get<HealthBehaviour>()->health; }
  float PlayerHealth() const { return player->Get<PlayerHealthBehaviour>()->health; }
};

TEST(PlayerStrike, FourStrikesOf25EndA100HealthScorpion) {
  Fight fight;
  // With no wait, presses only two frames apart all strike.
  fight.player->Get<AttackBehaviour>()->attackwait = 0.0f;
  const int expected[] = {75, 50, 25};
  for (int health : expected) {
    fight.Press();
    EXPECT_EQ(fight.ScorpionHealth(), health);
  }
  fight.Press();
  // The fourth strike takes the last 25 health, and the scorpion is gone from the world by the end
  // of that press.
  EXPECT_EQ(fight.engine.GetWorld().FindPath("Scorpion"), nullptr);
}

TEST(PlayerStrike, PlaysTheAttackClipOnLayerOneAndTheSoundOnEveryStrike) {
  Fight fight;
  fight.scorpion->transform().SetPosition({0, 0, 20});  // a miss still swings
  fight.Press();
  auto& clips = *fight.player->FindChild("Model")->Get<ft::Animation>();
  EXPECT_EQ(clips.Current(1), "punch");
  EXPECT_EQ(clips["punch"].layer, 1);
  EXPECT_EQ(fight.player->Get<ft::AudioSource>()->CountOneShots("swing", 1.0f), 1);
  EXPECT_EQ(fight.ScorpionHealth(), 100);
}

struct CoolDownCase {
  float attackwait;
  int presses;  // one every two frames
  int strikes;
};
// Presses come 0.033 s apart. Six of them span 0.2 s, inside a wait of 0.5, so one strikes. With
// 0.04 the second press is too early, the third at 0.067 s strikes, and the fourth is again only
// 0.033 s after that: two strikes.
const CoolDownCase kCoolDowns[] = {{0.5f, 6, 1}, {0.0f, 3, 3}, {0.04f, 4, 2}};

TEST(PlayerStrike, PressesDuringTheCoolDownDoNothing) {
  for (const CoolDownCase& c : kCoolDowns) {
    SCOPED_TRACE("attackwait " + std::to_string(c.attackwait));
    Fight fight;
    auto* strike = fight.player->Get<AttackBehaviour>();
    strike->attackwait = c.attackwait;
    // At 10 a strike the scorpion outlives every case, so its health can still be read.
    strike->attackDamage = 10;
    for (int i = 0; i < c.presses; ++i) fight.Press();
    EXPECT_EQ(fight.ScorpionHealth(), 100 - 10 * c.strikes);
    EXPECT_EQ(fight.player->Get<ft::AudioSource>()->CountOneShots("swing", 1.0f), c.strikes);
  }
}

TEST(PlayerStrike, TheCoolDownStandsStillWhileTheGameIsHeldAtTimeScaleZero) {
  Fight fight;
  fight.Press();
  fight.engine.SetTimeScale(0.0f);
  // These frames would be a full second of game time at scale one, but at scale zero they must not
  // bring the end of the cool-down closer.
  for (int i = 0; i < 60; ++i) fight.engine.Frame(kFrame);
  EXPECT_TRUE(fight.player->Get<AttackBehaviour>()->attack);
  fight.engine.SetTimeScale(1.0f);
  // 31 frames give just over half a second of running time, by which the flag has to clear.
  for (int i = 0; i < 31; ++i) fight.engine.Frame(kFrame);
  EXPECT_FALSE(fight.player->Get<AttackBehaviour>()->attack);
}

// A hiding place of hide and seek is tagged "Enemy" but has no health: the strike stops on it
// and nothing happens, also to the scorpion behind it.
TEST(PlayerStrike, AnEnemyTaggedObjectWithoutHealthIsLeftAlone) {
  // The box fills z 0.7 to 0.9, between the two fighters. The text ends in a comma because more
  // scene objects follow it.
  Fight fight(R"({"name":"Bush","tag":"Enemy","position":[0,1,0.8],
                  "components":[{"type":"BoxCollider","size":[2,2,0.2]}]},)");
  fight.Press();
  EXPECT_NE(fight.engine.GetWorld().FindPath("Bush"), nullptr);
  EXPECT_EQ(fight.ScorpionHealth(), 100);
}

struct WallCase {
  const char* attacker;
  const char* tag;
};
// The scorpion also meets a wall tagged "Enemy", to show that the tag makes no difference to what
// stops a bite.
const WallCase kWalls[] = {{"player", "Untagged"}, {"scorpion", "Untagged"}, {"scorpion", "Enemy"}};

TEST(Strikes, AWallInFrontTakesTheStrike) {
  for (const WallCase& c : kWalls) {
    SCOPED_TRACE(std::string(c.attacker) + " against a wall tagged " + c.tag);
    Fight fight(std::string(R"({"name":"Wall","tag":")") + c.tag + R"(","position":[0,1,0.8],
                  "components":[{"type":"BoxCollider","size":[4,2,0.2]}]},)");
    fight.engine.Frame(kFrame);
    if (std::string(c.attacker) == "player")
      fight.Press();
    else
      fight.scorpion->Get<EnemyAttack>()->f_Attack();
    // Both healths are checked whoever attacks, so a strike that hurts its own side fails too.
    EXPECT_EQ(fight.ScorpionHealth(), 100);
    EXPECT_FLOAT_EQ(fight.PlayerHealth(), 100.0f);
  }
}

TEST(EnemyBite, HurtsThePlayerInFrontAndPlaysItsSoundOnlyOnAHit) {
  Fight fight;
  // The player's capsule comes with its controller's start.
  fight.engine.Frame(kFrame);
  auto& bite = *fight.scorpion->Get<EnemyAttack>();
  bite.f_Attack();
  EXPECT_FLOAT_EQ(fight.PlayerHealth(), 90.0f);
  EXPECT_EQ(fight.scorpion->Get<ft::AudioSource>()->CountOneShots("bite", 1.0f), 1);
  EXPECT_EQ(fight.scorpion->FindChild("Model")->Get<ft::Animation>()->Current(0),
            "Scorpion_attack");

  fight.player->transform().SetPosition({5, 0, 0});
  fight.engine.Frame(kFrame);
  bite.f_Attack();
  EXPECT_FLOAT_EQ(fight.PlayerHealth(), 90.0f);
  // The count stays at 1 because a missed bite is silent, unlike the player's swing, which sounds
  // on a miss too.
  EXPECT_EQ(fight.scorpion->Get<ft::AudioSource>()->CountOneShots("bite", 1.0f), 1);
}

TEST(EnemyBite, HurtsACompanionTaggedAlly) {
  // The Kid stands at z 0.5, nearer the scorpion than the player is, so it takes the 10 damage and
  // the player none. Its capsule is part of the scene text, and the bite lands before any frame
  // has run.
  Fight fight(R"({"name":"Kid","tag":"Ally","position":[0,0,0.5],"components":[
                   {"type":"CapsuleCollider","radius":0.3,"height":1.6,"center":[0,0.8,0]},
                   {"type":"PlayerHealthBehaviour","HealthBar":"#healthfill",
                    "PlayerHealthBack":"#healthback","DeathBody":"#playerbody","GM":"#gm"}]},)");
  fight.scorpion->Get<EnemyAttack>()->f_Attack();
  EXPECT_FLOAT_EQ(fight.engine.GetWorld().FindPath("Kid")->Get<PlayerHealthBehaviour>()->health,
                  90.0f);
  EXPECT_FLOAT_EQ(fight.PlayerHealth(), 100.0f);
}

// The scorpion's timer, in reach of the player from the first frame.
struct TimerCase {
  float attackwait;
  int frames;
  int bites;
};
// Two frames add up to 0.033 s, short of 0.04; the third makes 0.05 and bites. Six frames give two
// bites, not four, because the timer starts over after each one. With a wait of 0 every frame
// bites.
const TimerCase kTimers[] = {{0.0f, 5, 5}, {0.04f, 2, 0}, {0.04f, 3, 1}, {0.04f, 6, 2}};

TEST(ChaserAttack, BitesWhenTheTimerPassesAttackwait) {
  for (const TimerCase& c : kTimers) {
    SCOPED_TRACE("attackwait " + std::to_string(c.attackwait) + ", " + std::to_string(c.frames) +
                 " frames");
    Fight fight;
    auto& find = fight.scorpion->Add<PlayerFind>();
    find.Player = fight.player;
    find.mainModel = fight.scorpion->FindChild("Model");
    fight.scorpion->Get<EnemyAttack>()->attackwait = c.attackwait;
    // At 1 damage a bite, the health lost is the number of bites.
    fight.scorpion->Get<EnemyAttack>()->attackDamage = 1;
    for (int i = 0; i < c.frames; ++i) fight.engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(fight.PlayerHealth(), 100.0f - static_cast<float>(c.bites));
  }
}

TEST(ChaserAttack, TheTimerKeepsItsValueWhileThePlayerIsOutOfReach) {
  Fight fight;
  auto& find = fight.scorpion->Add<PlayerFind>();
  find.Player = fight.player;
  find.mainModel = fight.scorpion->FindChild("Model");
  fight.scorpion->Get<EnemyAttack>()->attackwait = 0.04f;
  fight.engine.Frame(kFrame);
  fight.engine.Frame(kFrame);
  // The timer now holds two frames, about 0.033 s, just short of the wait.
  const float kept = find.timer;
  fight.scorpion->transform().SetPosition({0, 0, 8});
  fight.engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(find.timer, kept);
  fight.scorpion->transform().SetPosition({0, 0, 1.5f});
  fight.engine.Frame(kFrame);
  // Back in reach, one more frame takes the kept 0.033 s to 0.05 s and past the wait. Had the
  // timer been reset while out of reach, it would stand at 0.017 s and there would be no bite.
  EXPECT_FLOAT_EQ(fight.PlayerHealth(), 90.0f);
}

}  // namespace
