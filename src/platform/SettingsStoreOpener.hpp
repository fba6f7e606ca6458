#pragma once
#include <filesystem>
#include <memory>

#include "platform/SettingsStore.hpp"

namespace ft {

// Chooses where the settings live and opens them, falling back so the game always has a store.
class SettingsStoreOpener {
 public:
  static constexpr const char* kFileName = "settings.db";

  // The game's data folder: $XDG_DATA_HOME/field-trip (when absolute), else
  // $HOME/.local/share/field-trip; empty when neither is known.
  static std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);
  // The same from this process's environment.
  static std::filesystem::path DefaultDataDir();

  // Opens dataDir/settings.db, creating the folder. A file that is no settings store is renamed
  // aside (settings.db.corrupt-<time>) and a fresh one started; where nothing can be written the
  // game runs on an in-memory store. Each fallback is reported once in the log.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
};

}  // namespace ft
