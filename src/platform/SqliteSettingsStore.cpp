#include "platform/SqliteSettingsStore.hpp"

#include <sqlite3.h>

#include "platform/Log.hpp"

namespace ft {

namespace {

SqliteSettingsStore::Failure Classify(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT
             ? SqliteSettingsStore::Failure::NotAStore
             : SqliteSettingsStore::Failure::Unwritable;
}

std::string Describe(const std::filesystem::path& file, sqlite3* db, int code) {
  return file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// Runs SQL that returns at most one text row (pragmas) and hands that row's first column back.
int ExecOne(sqlite3* db, const char* sql, std::string* firstColumn) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW && firstColumn) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::filesystem::path& file) {
  OpenResult result;
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  const auto fail = [&](int code, Failure failure) {
    result.failure = failure;
    result.message = Describe(file, store->db_, code);
    return std::move(result);
  };

  int rc = sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) return fail(rc, Classify(rc));
  sqlite3_busy_timeout(store->db_, 2000);

  // Read the whole file before writing anything to it: a damaged file is kept as it is.
  std::string check;
  rc = ExecOne(store->db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc, Classify(rc));
  if (check != "ok") {
    result.failure = Failure::NotAStore;
    result.message = file.string() + ": damaged (" + check + ")";
    return result;
  }
  rc = ExecOne(store->db_,
               "CREATE TABLE IF NOT EXISTS settings "
               "(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
               nullptr);
  if (rc != SQLITE_OK) return fail(rc, Classify(rc));
  // A table of that name with other columns is some other program's file.
  const struct {
    const char* sql;
    sqlite3_stmt** statement;
  } statements[] = {
      {"SELECT value FROM settings WHERE key = ?1", &store->get_},
      {"INSERT INTO settings (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
       &store->set_},
      {"DELETE FROM settings", &store->deleteAll_},
      {"SELECT key, value FROM settings ORDER BY key", &store->entries_},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v3(store->db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Failure::NotAStore);
  }
  if (sqlite3_db_readonly(store->db_, "main") == 1)
    return fail(SQLITE_READONLY, Failure::Unwritable);

  std::string mode;
  rc = ExecOne(store->db_, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) return fail(rc, Classify(rc));
  if (mode != "wal") return fail(SQLITE_CANTOPEN, Failure::Unwritable);
  rc = ExecOne(store->db_, "PRAGMA synchronous = FULL", nullptr);
  if (rc != SQLITE_OK) return fail(rc, Classify(rc));

  result.store = std::move(store);
  return result;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(deleteAll_);
  sqlite3_finalize(entries_);
  sqlite3_close(db_);
}

bool SqliteSettingsStore::Step(sqlite3_stmt* statement, std::string_view key,
                               const char* what) const {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure(what);
  return rc == SQLITE_ROW;
}

std::int32_t SqliteSettingsStore::GetInt(std::string_view key) const {
  const bool found = Step(get_, key, "read");
  const std::int32_t value = found ? sqlite3_column_int(get_, 0) : 0;
  sqlite3_reset(get_);
  return value;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  const bool found = Step(get_, key, "read");
  sqlite3_reset(get_);
  return found;
}

void SqliteSettingsStore::SetInt(std::string_view key, std::int32_t value) {
  sqlite3_bind_int(set_, 2, value);
  Step(set_, key, "write");
  sqlite3_reset(set_);
}

void SqliteSettingsStore::DeleteAll() {
  if (sqlite3_step(deleteAll_) != SQLITE_DONE) ReportFailure("delete");
  sqlite3_reset(deleteAll_);
}

std::map<std::string, std::int32_t> SqliteSettingsStore::Entries() const {
  std::map<std::string, std::int32_t> entries;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(entries_, 0);
    entries[key ? reinterpret_cast<const char*>(key) : ""] = sqlite3_column_int(entries_, 1);
  }
  if (rc != SQLITE_DONE) ReportFailure("read");
  sqlite3_reset(entries_);
  return entries;
}

void SqliteSettingsStore::ReportFailure(const char* what) const {
  if (failureReported_) return;
  failureReported_ = true;
  LogError(std::string("settings store: could not ") + what + ": " + sqlite3_errmsg(db_));
}

}  // namespace ft
