/*
 * Swaps standing passengers for walking ones for as long as any collider stays in the trigger.
 */
#include "objectives/Idle2Walk.hpp"

#include "services/LevelServices.hpp"

void Idle2Walk::OnTriggerStay(ft::Collider& /*other*/) {
  WalkPlayers();
}

// Pairs the lists by index, so WalkPassangers needs at least as many entries as IdlePassangers.
void Idle2Walk::WalkPlayers() {
  for (std::size_t k = 0; k < IdlePassangers.size(); ++k) {
    IdlePassangers[k]->SetActive(false);
    WalkPassangers[k]->SetActive(true);
  }
}

void Idle2Walk::Bind(ft::Binder<Idle2Walk>& b) {
  b.Field("GM", &Idle2Walk::GM)
      .Field("IdlePassangers", &Idle2Walk::IdlePassangers)
      .Field("WalkPassangers", &Idle2Walk::WalkPassangers)
      .Field("Park", &Idle2Walk::Park)
      .Operation("WalkPlayers", &Idle2Walk::WalkPlayers);
}
FT_REGISTER_COMPONENT(Idle2Walk);
