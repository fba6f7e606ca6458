#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SettingsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

// The settings store kept in one SQLite file. WAL journal with synchronous=FULL, and every write
// is its own transaction, committed before the call returns: a crash loses nothing written.
class SqliteSettingsStore : public SettingsStore {
 public:
  // Why a file could not be opened as a store.
  enum class Failure {
    None,
    NotAStore,   // the file exists but is no readable settings store (damaged, another format)
    Unwritable,  // the file or its folder cannot be created or written
  };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;
    Failure failure = Failure::None;
    std::string message;
  };

  // Opens the store in file, creating it when absent. Never changes a file it cannot read.
  static OpenResult Open(const std::filesystem::path& file);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::map<std::string, std::int32_t> Entries() const override;

 private:
  SqliteSettingsStore() = default;
  // Runs a prepared statement with the key bound; the statement is reset afterwards.
  bool Step(sqlite3_stmt* statement, std::string_view key, const char* what) const;
  // Reports a failed read or write once; the game goes on with the values it has.
  void ReportFailure(const char* what) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* entries_ = nullptr;
  mutable bool failureReported_ = false;
};

}  // namespace ft
