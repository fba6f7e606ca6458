/*
 * Deals damage straight to the health components of the combat scene and checks what follows:
 * bars, sounds, log lines, death bodies, removal and the failed level. The fixture owns one engine
 * and a log capture; `Load` builds the scene and refreshes the `player` and `scorpion` pointers,
 * after which a test runs a frame before it hurts anyone. Effects expected at once are checked
 * right after `TakeDamage`, delayed ones after stepping more frames. Tests that loop over cases
 * load the scene again for each case in the same engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CombatScene.hpp"
#include "actors/DeathAnimSpeed.hpp"
#include "actors/EnemyAttack.hpp"
#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

class Health : public ::testing::Test {
 protected:
  void Load(const std::string& extraObjects = "") {
    ASSERT_TRUE(engine.LoadSceneFromText(CombatScene(extraObjects)));
    player = Find("Player");
    scorpion = Find("Scorpion");
  }
  ft::GameObject* Find(const char* path) { return engine.GetWorld().FindPath(path); }
  // Copies named `name` still in the world (death bodies are copies at the root).
  std::vector<ft::GameObject*> Live(const std::string& name) {
    std::vector<ft::GameObject*> found;
    // The template has the same name as its copies and is itself among the roots, so without the
    // `IsTemplate` test it would be counted as a body.
    for (ft::GameObject* root : engine.GetWorld().Roots())
      if (root->name == name && !root->IsTemplate()) found.push_back(root);
    return found;
  }
  // Steps whole frames until the summed time reaches `seconds`, so it can overshoot by up to a
  // frame. Checks around a deadline need more margin than that.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log) n += l == line;
    return n;
  }

  ft::Engine engine;
  ft::LogCapture capture;
  // Refers to the capture's own lines, so `log.clear()` empties the capture; `capture` must be
  // declared first for this to bind.
  std::vector<std::string>& log = capture.lines;
  // Set by `Load` and stale once the object is removed, which is why removal is checked with
  // `Find` and not through these pointers.
  ft::GameObject* player = nullptr;
  ft::GameObject* scorpion = nullptr;
};

TEST_F(Health, AHitShowsTheEnemysBarWithItsRawHealth) {
  Load();
  engine.Frame(kFrame);
  scorpion->Get<HealthBehaviour>()->TakeDamage(25);
  ft::GameObject& bar = *scorpion->FindChild("Bar");
  EXPECT_TRUE(bar.ActiveSelf());
  // The slider takes the health itself, 100 - 25 = 75, against its `maxValue` of 100; the player's
  // bar takes a fraction instead.
  EXPECT_FLOAT_EQ(bar.Get<ft::Slider>()->value, 75.0f);
  EXPECT_EQ(scorpion->Get<ft::AudioSource>()->CountOneShots("hurt", 1.0f), 1);
  EXPECT_TRUE(log.empty());
}

// Covers a hit that ends exactly at zero and hits that go past it.
struct DeathCase {
  int health;
  int damage;
};
const DeathCase kDeaths[] = {{25, 25}, {10, 25}, {1, 100}};

TEST_F(Health, AnEnemyDiesOnceIntoADeathBodyWhereItStood) {
  for (const DeathCase& c : kDeaths) {
    SCOPED_TRACE(std::to_string(c.health) + " - " + std::to_string(c.damage));
    // The capture outlives a single case, and the whole log is compared below, so lines from the
    // case before would fail this one.
    log.clear();
    Load();
    scorpion->transform().SetPosition({3, 0, 4});
    engine.Frame(kFrame);
    auto& health = *scorpion->Get<HealthBehaviour>();
    ft::GameObject& bar = *scorpion->FindChild("Bar");
    health.health = c.health;
    health.TakeDamage(c.damage);

    // Health is not held at zero: 10 - 25 leaves -15, while the bar still reads 0.
    EXPECT_EQ(health.health, c.health - c.damage);
    EXPECT_FALSE(bar.ActiveSelf());
    EXPECT_FLOAT_EQ(bar.Get<ft::Slider>()->value, 0.0f);
    const auto bodies = Live("ScorpionBody");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->transform().Position(), (ft::Vec3{3, 0, 4}));
    // Comparing the whole log also rules out a second death message. The spelling is the one the
    // program logs.
    EXPECT_EQ(log, std::vector<std::string>{"Remaning Enemies2"});
    // Removed at the end of the frame, not at once.
    EXPECT_TRUE(scorpion->IsRemoving());
    engine.Frame(kFrame);
    EXPECT_EQ(Find("Scorpion"), nullptr);
  }
}

TEST_F(Health, ThePlayersBarFillsByHealthOverMaxHealth) {
  Load();
  engine.Frame(kFrame);
  player->Get<PlayerHealthBehaviour>()->TakeDamage(50);
  EXPECT_TRUE(Find("Canvas/HealthBack")->ActiveSelf());
  EXPECT_FLOAT_EQ(Find("Canvas/HealthBack/Fill")->Get<ft::Image>()->FillAmount(), 0.5f);
  EXPECT_EQ(player->Get<ft::AudioSource>()->CountOneShots("ouch", 1.0f), 1);
  EXPECT_EQ(Find("Controller")->Get<ft::AudioSource>()->CountOneShots("fail", 1.0f), 0);
}

TEST_F(Health, ThePlayersDeathFailsTheLevel) {
  Load();
  player->transform().SetPosition({2, 0, -1});
  engine.Frame(kFrame);
  auto& health = *player->Get<PlayerHealthBehaviour>();
  health.health = 10;
  health.TakeDamage(10);

  ft::GameObject& fill = *Find("Canvas/HealthBack/Fill");
  EXPECT_FALSE(fill.ActiveSelf());
  EXPECT_FLOAT_EQ(fill.Get<ft::Image>()->FillAmount(), 0.0f);
  ASSERT_EQ(Live("PlayerBody").size(), 1u);
  EXPECT_EQ(Live("PlayerBody")[0]->transform().Position(), (ft::Vec3{2, 0, -1}));
  auto& gm = *Find("Controller")->Get<GameManager>();
  EXPECT_FALSE(gm.TimeBool);
  // The main camera goes off with the death; the body copied from "PlayerBody" carries a camera of
  // its own.
  EXPECT_FALSE(Find("MainCamera")->ActiveSelf());
  EXPECT_EQ(Find("Controller")->Get<ft::AudioSource>()->CountOneShots("fail", 1.0f), 1);

  // Removed 0.2 s later; the failure box opens 3 s after the failure sound.
  Run(0.15f);
  EXPECT_NE(Find("Player"), nullptr);
  Run(0.1f);
  EXPECT_EQ(Find("Player"), nullptr);
  // Brings the time since death to about 2.95 s (0.15 + 0.1 + 2.7), just short of the 3 s; the
  // next 0.1 s passes it.
  Run(2.7f);
  EXPECT_FALSE(Find("Canvas/FailedBox")->ActiveSelf());
  Run(0.1f);
  EXPECT_TRUE(Find("Canvas/FailedBox")->ActiveSelf());
}

// Between death and removal a further hit runs the whole death again.
TEST_F(Health, AHitBeforeTheRemovalRepeatsTheDeath) {
  Load();
  engine.Frame(kFrame);
  auto& health = *player->Get<PlayerHealthBehaviour>();
  health.health = 10;
  health.TakeDamage(10);
  engine.Frame(kFrame);
  // One frame after death is well inside the 0.2 s before removal, so `health` still refers to a
  // live component.
  health.TakeDamage(10);
  EXPECT_EQ(Live("PlayerBody").size(), 2u);
  EXPECT_EQ(Find("Controller")->Get<ft::AudioSource>()->CountOneShots("fail", 1.0f), 2);
}

// The companion stands at z = 0.5, between the scorpion at 1.5 and the player at 0, so the bite
// lands on it, 1.0 away, though the player at 1.5 is within range too. Its health of 10 equals the
// scorpion's `attackDamage`, so one bite kills it, and the player's health must stay at 100.
TEST_F(Health, ACompanionsDeathFailsTheLevelLikeThePlayers) {
  Load(R"({"name":"Kid","tag":"Ally","position":[0,0,0.5],"components":[
            {"type":"CapsuleCollider","radius":0.3,"height":1.6,"center":[0,0.8,0]},
            {"type":"PlayerHealthBehaviour","health":10,"HealthBar":"#healthfill",
             "PlayerHealthBack":"#healthback","DeathBody":"#playerbody","GM":"#gm"}]},)");
  engine.Frame(kFrame);
  scorpion->Get<EnemyAttack>()->f_Attack();
  EXPECT_EQ(Live("PlayerBody").size(), 1u);
  EXPECT_EQ(Find("Controller")->Get<ft::AudioSource>()->CountOneShots("fail", 1.0f), 1);
  Run(3.1f);
  EXPECT_EQ(Find("Kid"), nullptr);
  EXPECT_TRUE(Find("Canvas/FailedBox")->ActiveSelf());
  EXPECT_FLOAT_EQ(player->Get<PlayerHealthBehaviour>()->health, 100.0f);
}

struct BodyCase {
  float destroytime;
  float aliveAt;  // seconds after death; negative: gone at the end of the first frame
};
const BodyCase kBodies[] = {{0.0f, -1.0f}, {2.0f, 1.9f}};

TEST_F(Health, TheScorpionsDeathBodyPlaysSlowlyAndGoesAfterDestroytime) {
  for (const BodyCase& c : kBodies) {
    SCOPED_TRACE("destroytime " + std::to_string(c.destroytime));
    Load();
    // The body is copied from the template at death, so `destroytime` has to be changed on the
    // template beforehand.
    for (ft::GameObject* root : engine.GetWorld().Roots())
      if (root->IsTemplate() && root->name == "ScorpionBody")
        root->Get<DeathAnimSpeed>()->destroytime = c.destroytime;
    engine.Frame(kFrame);
    scorpion->Get<HealthBehaviour>()->TakeDamage(100);
    ASSERT_EQ(Live("ScorpionBody").size(), 1u);
    ft::GameObject& body = *Live("ScorpionBody")[0];
    // Checked before the next frame, because with a `destroytime` of 0 the body is gone when that
    // frame ends.
    EXPECT_FLOAT_EQ((*body.Get<ft::Animation>())["Scorpion_die"].speed, 0.3f);
    engine.Frame(kFrame);
    if (c.aliveAt < 0) {
      EXPECT_TRUE(Live("ScorpionBody").empty());
      continue;
    }
    Run(c.aliveAt);
    EXPECT_EQ(Live("ScorpionBody").size(), 1u);
    // For a `destroytime` of 2 this runs 2 - 1.9 + 0.05 = 0.15 s more, just past the deadline.
    Run(c.destroytime - c.aliveAt + 0.05f);
    EXPECT_TRUE(Live("ScorpionBody").empty());
  }
}

}  // namespace
