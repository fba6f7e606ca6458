// The browser build's SettingsStoreOpener: the page's local storage stands for the data folder.
#include "platform/SettingsStoreOpener.hpp"
#include "platform/web/BrowserSettingsStore.hpp"

namespace ft {

std::filesystem::path SettingsStoreOpener::DefaultDataDir(const char*, const char*) {
  return {};
}

std::filesystem::path SettingsStoreOpener::DefaultDataDir() {
  return {};
}

std::unique_ptr<SettingsStore> SettingsStoreOpener::Open(const std::filesystem::path&) {
  return std::make_unique<BrowserSettingsStore>();
}

}  // namespace ft
