#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/MemorySettingsStore.hpp"
#include "platform/SettingsNotice.hpp"
#include "platform/SettingsStore.hpp"

namespace ft {

class SqliteSettingsWriter;

// The settings store kept in one SQLite file (see SqliteSettingsFile). The whole file is read
// when it opens and the game reads from memory from then on, so a value set is the value read
// for the rest of the run whatever the disk does. Each write is committed to the file before
// the call returns, in a transaction of its own (WAL, synchronous=NORMAL): a commit is a write
// to the journal with no wait for the disk to flush it, so a value set survives the process
// being killed at any point after the call; a power cut may lose the last commits but never
// damages the file. A failed write stays in memory and is tried again at the next write and at
// the end; the log says once that progress may not be saved.
class SqliteSettingsStore : public SettingsStore {
 public:
  // Why a file could not be opened as a store.
  enum class Failure {
    None,
    NotAStore,  // the file is no store of ours (damaged, another program's): set it aside
    Unusable,   // the file cannot be created, or cannot be read now
  };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;
    Failure failure = Failure::None;
    std::string message;
  };

  // Opens the store in file, creating it when absent or empty. A file it cannot write (read-only
  // file, folder or mount) is read, and new values live in memory over it; a newer version's
  // file is read and never written. Never changes a file that is not a store of ours.
  static OpenResult Open(const std::filesystem::path& file);

  // Saves what is still unsaved (one last try) before it goes.
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::map<std::string, std::int32_t> Entries() const override;

 private:
  SqliteSettingsStore();
  // Says a failed write (error not empty).
  void Report(const std::string& error);

  MemorySettingsStore values_;
  std::unique_ptr<SqliteSettingsWriter> writer_;  // null for a file that is never written
  SettingsNotice notice_;
};

}  // namespace ft
