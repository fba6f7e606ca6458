/*
 * Start launches a one-shot sequence that waits seven seconds, swaps the loading canvas for the
 * main one and stores the loading flag as 1.
 */
#include "frontend/MenuManager.hpp"

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {
constexpr float kWaitSeconds = 7.0f;
}  // namespace

void MenuManager::Start() {
  StartSequence(wait());
}

ft::Sequence MenuManager::wait() {
  co_await ft::Seconds(kWaitSeconds);
  // Both switches happen with no wait between them.
  MainCanvas->SetActive(true);
  LoadingCanvas->SetActive(false);
  GetEngine().Store().SetInt(ft::store_key::kLoading, 1);
}

void MenuManager::Bind(ft::Binder<MenuManager>& b) {
  b.Field("MainCanvas", &MenuManager::MainCanvas)
      .Field("LoadingCanvas", &MenuManager::LoadingCanvas);
}
FT_REGISTER_COMPONENT(MenuManager);
