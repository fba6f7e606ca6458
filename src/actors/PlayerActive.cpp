/*
 * Start leaves the first player as the only active one in the list and records it and the first
 * model for the two getters. ChangeModel works on the player held by the LevelServices beside this
 * component and gives its input and animation components the same model.
 */
#include "actors/PlayerActive.hpp"

#include "actors/PlayerAnimationC.hpp"
#include "actors/PlayerInputControllerC.hpp"
#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "services/LevelServices.hpp"

void PlayerActive::Start() {
  ID = GetEngine().Store().GetInt(ft::store_key::kLevel);
  // The first player is in this list too, so it must be switched on after the loop and not before.
  for (const ft::ObjectRef& candidate : Player) candidate->SetActive(false);
  Player[0]->SetActive(true);
  activeplayer = Player[0];
  activemodel = PlayerModels[0];
}

ft::Transform* PlayerActive::ActivePlayer() const {
  return &activeplayer->transform();
}

ft::GameObject* PlayerActive::ActiveModel() const {
  return activemodel.Get();
}

void PlayerActive::ChangeModel(int val) {
  // Any value but 0 picks the second model, so 1, 5 and -1 all give PlayerModels[1].
  const ft::ObjectRef chosen = PlayerModels[val != 0 ? 1 : 0];
  ft::GameObject& player = *Get<LevelServices>()->Player;
  player.Get<PlayerInputControllerC>()->mainModel = chosen;
  // Both components must get the same model: PlayerMove reaches the jump animation through the
  // input component, while walking and running use this one.
  player.Get<PlayerAnimationC>()->mainModel = chosen;
}

void PlayerActive::Bind(ft::Binder<PlayerActive>& b) {
  b.Field("Player", &PlayerActive::Player)
      .Required()
      .Field("activeplayer", &PlayerActive::activeplayer)
      .Field("PlayerModels", &PlayerActive::PlayerModels)
      .Required()
      .Field("activemodel", &PlayerActive::activemodel)
      .Field("ID", &PlayerActive::ID)
      .Need([](const PlayerActive& self, ft::LoadContext& c) {
        // The first player starts active and carries the success camera as its first child.
        if (self.Player.empty() || !self.Player[0]->Child(0))
          c.Fail("PlayerActive needs a player whose first child is its success camera");
        if (self.PlayerModels.size() < 2) c.Fail("PlayerActive needs the two player models");
      })
      .Operation("ChangeModel", &PlayerActive::ChangeModel);
}
FT_REGISTER_COMPONENT(PlayerActive);
