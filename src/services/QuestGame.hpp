#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"

// Counts the enemies of the current level down to the level-success sequence.
class QuestGame : public ft::Component {
 public:
  struct QuestID {
    std::vector<ft::ObjectRef> Enemies;
    static void Bind(ft::Binder<QuestID>& b);
  };

  std::int32_t LevelID = 0;
  std::vector<QuestID> QID;
  std::int32_t value = 0;

  void Start() override;
  void RemaningEnemies();

  static void Bind(ft::Binder<QuestGame>& b);
};
