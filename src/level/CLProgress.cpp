/*
 * Stores the level after the finished one under the caller's key, and writes kSavedLevel only when
 * that number is higher than the one saved.
 */
#include "level/CLProgress.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

void CLProgress::UpdateLevel(const std::string& key, std::int32_t currentLevel) {
  ft::SettingsStore& store = GetEngine().Store();
  store.SetInt(key, currentLevel + 1);
  const std::int32_t next = store.GetInt(key);
  // With 5 saved, finishing level 5 stores 6.
  if (store.GetInt(ft::store_key::kSavedLevel) < next) {
    store.SetInt(ft::store_key::kSavedLevel, store.GetInt(key));
    ft::Log("Proceed to Level " + std::to_string(store.GetInt(key)));
  }
}

void CLProgress::Bind(ft::Binder<CLProgress>&) {}
FT_REGISTER_COMPONENT(CLProgress);
