/*
 * Turns a data folder into a store for the run, trying the SQLite file first and falling back to
 * memory. The folder is created, then locked, and only then is the file opened; a file reported as
 * no store is moved aside and the open is tried once more. The lock taken travels in the result
 * beside the store, so the folder stays held while the store is in use. The store comes back null
 * only when another copy holds the folder.
 */
#include "platform/SettingsStoreOpener.hpp"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/Log.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/SettingsNotice.hpp"
#include "platform/SqliteSettingsStore.hpp"

namespace ft {

namespace {

// Takes the lock by value so that a folder already held stays held while the game runs in memory;
// callers that fail before locking pass an empty one.
OpenedSettings InMemory(SettingsFolderLock lock, const std::string& why) {
  SettingsNotice().ProgressMayNotBeSaved(why + "; the game keeps its progress in memory");
  return {std::move(lock), std::make_unique<MemorySettingsStore>(), {}};
}

// Moves the file and its journal files aside under one unused name; false when it cannot.
bool SetAside(const std::filesystem::path& file, std::filesystem::path& aside) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = file.string() + ".corrupt-" + stamp;
  aside = base;
  // The stamp has one-second steps, so a second file set aside within the same second gets "-2"
  // after it, the next "-3".
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code error;
  // The main file goes first: if it cannot be renamed, its journals are still beside it under
  // their old names.
  std::filesystem::rename(file, aside, error);
  if (error) return false;
  // A journal left by the damaged file must not be replayed into the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path journal = file.string() + suffix;
    if (std::filesystem::exists(journal, error))
      std::filesystem::rename(journal, aside.string() + suffix, error);
  }
  return true;
}

}  // namespace

std::filesystem::path SettingsStoreOpener::DefaultDataDir(const char* xdgDataHome,
                                                          const char* home) {
  // A relative or empty value is passed over: "/d" gives "/d/field-trip", while "d" falls through
  // to home.
  if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / "field-trip";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "field-trip";
  return {};
}

std::filesystem::path SettingsStoreOpener::DefaultDataDir() {
  return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

OpenedSettings SettingsStoreOpener::Open(const std::filesystem::path& dataDir) {
  if (dataDir.empty())
    return InMemory({}, "no data folder (neither XDG_DATA_HOME nor HOME is set)");
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) return InMemory({}, "cannot create " + dataDir.string() + ": " + error.message());

  // Held before the file is looked at: a second copy neither reads, moves nor writes anything.
  SettingsFolderLock lock(dataDir);
  if (lock.GetState() == SettingsFolderLock::State::Taken)
    return {{},
            nullptr,
            "another copy of Field Trip is running on the saves in " + dataDir.string() +
                "; only one can run at a time"};
  if (lock.GetState() == SettingsFolderLock::State::Unusable)
    LogError("settings store: cannot lock " + dataDir.string() + " (" + lock.Problem() +
             "); a second copy of the game would not be noticed");

  const std::filesystem::path file = dataDir / kFileName;
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file);
  if (opened.failure == SqliteSettingsStore::Failure::NotAStore) {
    std::filesystem::path aside;
    if (!SetAside(file, aside))
      return InMemory(std::move(lock), opened.message + ", and it cannot be moved aside");
    LogError("settings store: " + opened.message + "; kept as " + aside.string() +
             ", starting a fresh store");
    // The old name is now free, so this open takes the path that creates a new file; if that fails
    // too, the check below falls back to memory.
    opened = SqliteSettingsStore::Open(file);
  }
  if (!opened.store) return InMemory(std::move(lock), opened.message);
  return {std::move(lock), std::move(opened.store), {}};
}

}  // namespace ft
