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

// One page, one store: a second tab shares local storage as it shares the site, so no lock.
OpenedSettings SettingsStoreOpener::Open(const std::filesystem::path&) {
  OpenedSettings opened;
  opened.store = std::make_unique<BrowserSettingsStore>();
  return opened;
}

}  // namespace ft
