/*
 * Sets the stars once at Start, by button position: with a saved level of 3, buttons 0 to 2 show
 * theirs and button 3, open but unfinished, does not. Buttons lacking a child of that name are
 * skipped.
 */
#include "frontend/LevelStars.hpp"

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

void LevelStars::Start() {
  const std::int32_t saved = GetEngine().Store().GetInt(ft::store_key::kSavedLevel);
  for (std::size_t i = 0; i < levelCanvas->ChildCount(); ++i)
    if (ft::GameObject* star = levelCanvas->Child(i)->FindChild(starName))
      star->SetActive(static_cast<std::int32_t>(i) < saved);
}

void LevelStars::Bind(ft::Binder<LevelStars>& b) {
  b.Field("levelCanvas", &LevelStars::levelCanvas)
      .Required()
      .Field("starName", &LevelStars::starName);
}
FT_REGISTER_COMPONENT(LevelStars);
