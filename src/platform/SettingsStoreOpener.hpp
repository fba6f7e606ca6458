#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SettingsFolderLock.hpp"
#include "platform/SettingsStore.hpp"

namespace ft {

// A store opened for a run, with its data folder held against a second copy of the game.
struct OpenedSettings {
  SettingsFolderLock lock;  // first, so it is let go after the store has saved and closed
  // Null when another copy of the game holds the folder ...
  std::unique_ptr<SettingsStore> store;
  // ... and then what to tell the player.
  std::string refusal;

  // The store, as the opened settings are used.
  SettingsStore* operator->() const { return store.get(); }
};

// Chooses where the settings live and opens them, falling back so the game always has a store.
class SettingsStoreOpener {
 public:
  static constexpr const char* kFileName = "settings.db";

  // The game's data folder: $XDG_DATA_HOME/field-trip (when absolute), else
  // $HOME/.local/share/field-trip; empty when neither is known.
  static std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);
  // The same from this process's environment.
  static std::filesystem::path DefaultDataDir();

  // Opens dataDir/settings.db, creating the folder, unless another copy of the game holds the
  // folder. A file that is no store of ours (damaged, another program's) is renamed aside
  // (settings.db.corrupt-<time>) and a fresh one started; where no file can be used at all the
  // game runs on an in-memory store. Each fallback is reported once in the log.
  static OpenedSettings Open(const std::filesystem::path& dataDir);
};

}  // namespace ft
