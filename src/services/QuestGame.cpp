/*
 * Counts a level's enemies down and starts the success sequence when none are left. Start takes
 * the level from the LevelServices beside it and the count from that level's record, so it must
 * run before the first RemaningEnemies. At zero the TriggerScript on the same object takes over.
 */
#include "services/QuestGame.hpp"

#include <string>

#include "platform/LoadContext.hpp"
#include "platform/Log.hpp"
#include "services/LevelServices.hpp"
#include "services/TriggerScript.hpp"

namespace {
// Level 4's third enemy enters once only one is left to defeat.
constexpr std::int32_t kHideAndSeekLevel = 4;
constexpr std::size_t kLateEnemy = 2;
// A record a level: the level controller plays levels 0 to 9.
constexpr std::size_t kLevels = 10;
}  // namespace

void QuestGame::QuestID::Bind(ft::Binder<QuestID>& b) {
  b.Field("Enemies", &QuestID::Enemies);
}

void QuestGame::Start() {
  LevelID = Get<LevelServices>()->ID;
  // The check in Bind asks for ten records, enough to index levels 0 to 9.
  value = static_cast<std::int32_t>(QID[static_cast<std::size_t>(LevelID)].Enemies.size());
}

// Takes one enemy off per call. On level 4 with three enemies, the call that goes from 2 to 1
// activates Enemies[2], who was in the count from the start, and the next one ends the level.
void QuestGame::RemaningEnemies() {
  value = value - 1;
  if (value == 1 && LevelID == kHideAndSeekLevel)
    QID[kHideAndSeekLevel].Enemies[kLateEnemy]->SetActive(true);
  if (value <= 0) {
    Get<TriggerScript>()->StayinParking();
    ft::Log("All enemies Dead");
  } else {
    ft::Log("Remaning Enemies" + std::to_string(value));
  }
}

void QuestGame::Bind(ft::Binder<QuestGame>& b) {
  b.Field("LevelID", &QuestGame::LevelID)
      .Field("QID", &QuestGame::QID)
      .Field("value", &QuestGame::value)
      .NeedsBeside<LevelServices>()
      .NeedsBeside<TriggerScript>()
      .Need([](const QuestGame& self, ft::LoadContext& c) {
        ft::LoadScope records(c, "QID");
        if (self.QID.size() < kLevels)
          c.Fail("QuestGame needs an enemy record for each of the 10 levels");
        const std::vector<ft::ObjectRef>& enemies = self.QID[kHideAndSeekLevel].Enemies;
        ft::LoadScope level(c, std::to_string(kHideAndSeekLevel));
        ft::LoadScope list(c, "Enemies");
        ft::LoadScope late(c, std::to_string(kLateEnemy));
        // Index 2 must exist and be set, because RemaningEnemies dereferences it during play.
        if (enemies.size() <= kLateEnemy || !enemies[kLateEnemy])
          c.Fail("QuestGame needs level 4's third enemy, who enters when one is left");
      })
      .Operation("RemaningEnemies", &QuestGame::RemaningEnemies);
}
FT_REGISTER_COMPONENT(QuestGame);
