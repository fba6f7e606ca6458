/*
 * Gathers changes in memory and writes them to an SQLite file, one transaction per attempt. Set,
 * DeleteAll and Mark add to the same pending changes and call Commit, which opens the connection
 * if there is none. The pending changes are cleared only after a successful commit, so a failed
 * attempt leaves them whole for the next.
 */
#include "platform/SqliteSettingsWriter.hpp"

#include <sqlite3.h>

#include <utility>

#include "platform/SqliteSettingsFile.hpp"

namespace ft {

namespace {

// A write during the run never waits for another program's lock: the frame goes on and the
// change is tried again with the next one.
constexpr int kDuringTheRunMilliseconds = 0;

// Succeeds only for a statement that runs to its end without returning a row. A failed statement
// is left unreset; the failure path in Commit resets all four.
bool Run(sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) return false;
  sqlite3_reset(statement);
  return true;
}

}  // namespace

SqliteSettingsWriter::SqliteSettingsWriter(std::filesystem::path file) : file_(std::move(file)) {}

SqliteSettingsWriter::~SqliteSettingsWriter() {
  Finish();
}

std::string SqliteSettingsWriter::Set(std::string_view key, std::int32_t value) {
  pending_.values.insert_or_assign(std::string(key), value);
  return Commit(kDuringTheRunMilliseconds);
}

std::string SqliteSettingsWriter::DeleteAll() {
  // Unsaved values set before the wipe are dropped, since the wipe would remove them anyway;
  // values set later are written after it.
  pending_.values.clear();
  pending_.deleteAll = true;
  return Commit(kDuringTheRunMilliseconds);
}

std::string SqliteSettingsWriter::Mark() {
  pending_.mark = true;
  return Commit(kDuringTheRunMilliseconds);
}

std::string SqliteSettingsWriter::Finish() {
  if (finished_) return {};
  // Set before the attempt, so the destructor does not try again after an explicit Finish, even a
  // failed one.
  finished_ = true;
  std::string error = Commit(SqliteSettingsFile::kBusyMilliseconds);
  Close();
  return error;
}

std::string SqliteSettingsWriter::Open(int busyMilliseconds) {
  std::string error = SqliteSettingsFile::OpenForWriting(file_, &db_, busyMilliseconds);
  if (!error.empty()) return error;
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&upsert_,
       "INSERT INTO settings (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&deleteAll_, "DELETE FROM settings"},
      {&commit_, "COMMIT"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
      // The message belongs to the connection, so it is copied before Close frees it.
      error = sqlite3_errmsg(db_);
      Close();
      return error;
    }
  }
  return {};
}

// Statements go before the connection, because sqlite3_close refuses to close while any remain.
// Null pointers are accepted by both calls, so a half-finished Open can be undone here.
void SqliteSettingsWriter::Close() {
  for (sqlite3_stmt** statement : {&begin_, &upsert_, &deleteAll_, &commit_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string SqliteSettingsWriter::Commit(int busyMilliseconds) {
  if (pending_.Empty()) return {};
  if (!db_) {
    if (std::string error = Open(busyMilliseconds); !error.empty())
      return "cannot write " + file_.string() + " (" + error + ")";
  }
  sqlite3_busy_timeout(db_, busyMilliseconds);
  const auto failed = [&] {
    // Read the message and the code first: the resets and the rollback below can replace them.
    std::string error = "cannot write " + file_.string() + " (" + sqlite3_errmsg(db_) + ")";
    // The low byte is the primary code, so extended forms match too: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xff is 5, SQLITE_BUSY.
    const bool locked = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY;
    for (sqlite3_stmt* statement : {begin_, upsert_, deleteAll_, commit_}) sqlite3_reset(statement);
    // Autocommit is off only inside a transaction, so nothing is rolled back when BEGIN itself
    // failed.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Another program's lock leaves the connection sound; after any other failure the next try
    // starts on a new one, whatever state this one was left in.
    if (!locked) Close();
    return error;
  };
  if (!Run(begin_)) return failed();
  // The wipe precedes the upserts: with a=1 saved and DeleteAll then b=2 pending, the file ends
  // with b alone.
  if (pending_.deleteAll && !Run(deleteAll_)) return failed();
  for (const auto& [key, value] : pending_.values) {
    // SQLITE_STATIC makes no copy of the key; the map entry stays put until the statement has run.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    if (!Run(upsert_)) return failed();
  }
  if (pending_.mark) {
    const std::string mark =
        "PRAGMA application_id = " + std::to_string(SqliteSettingsFile::kApplicationId) +
        "; PRAGMA user_version = " + std::to_string(SqliteSettingsFile::kVersion);
    if (sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  }
  if (!Run(commit_)) return failed();
  pending_ = {};
  return {};
}

}  // namespace ft
