#include "platform/SqliteSettingsFile.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

namespace ft {

namespace {

using Kind = SqliteSettingsFile::Kind;

constexpr const char* kCreate =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// Waits until a file or folder's contents are on the disk; empty when they are.
std::string SyncToDisk(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category()).message();
  const bool synced = fsync(fd) == 0;
  const int failure = errno;
  close(fd);
  return synced ? "" : std::error_code(failure, std::generic_category()).message();
}

// The first column of the first row of a query (pragmas); empty when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  text.clear();
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* column = sqlite3_column_text(statement, 0);
    if (column) text = reinterpret_cast<const char*>(column);
    rc = SQLITE_DONE;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every row of a query as text columns.
int QueryRows(sqlite3* db, const char* sql, std::set<std::vector<std::string>>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* column = sqlite3_column_text(statement, i);
      row.emplace_back(column ? reinterpret_cast<const char*>(column) : "");
    }
    rows.insert(std::move(row));
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Exactly the table the store makes, with nothing else in the file (no other table, index or
// trigger that a write of ours would run or miss).
bool HasOurShape(sqlite3* db, int& rc) {
  std::set<std::vector<std::string>> objects, columns;
  rc = QueryRows(db, "SELECT type, name, tbl_name FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return false;
  const std::set<std::vector<std::string>> ourObjects = {
      {"table", "settings", "settings"}, {"index", "sqlite_autoindex_settings_1", "settings"}};
  if (objects != ourObjects) return false;
  rc = QueryRows(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('settings')",
                 columns);
  if (rc != SQLITE_OK) return false;
  const std::set<std::vector<std::string>> ourColumns = {{"key", "TEXT", "1", "1"},
                                                         {"value", "INTEGER", "1", "0"}};
  return columns == ourColumns;
}

// How a stored value that is no 32-bit integer shows in the log.
std::string Shown(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return "nothing";
    case SQLITE_BLOB:
      return "binary data";
    default:
      break;
  }
  std::string text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return sqlite3_column_type(statement, column) == SQLITE_TEXT ? "'" + text + "'" : text;
}

// The stored pairs; a pair that is not a text key with a 32-bit integer reads as missing.
int ReadValues(sqlite3* db, SqliteSettingsFile::Contents& contents) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
      contents.badValues.push_back("a key that is not text (" + Shown(statement, 0) +
                                   ") is left out");
      continue;
    }
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      contents.badValues.push_back("\"" + key + "\" holds " + Shown(statement, 1) +
                                   ", not a whole number from -2147483648 to 2147483647; it "
                                   "reads as missing");
      continue;
    }
    contents.values.emplace(key, static_cast<std::int32_t>(value));
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Sorts out what an open file is and reads its values.
int Examine(sqlite3* db, SqliteSettingsFile::Contents& contents) {
  std::string check, id, version;
  int rc = QueryText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return rc;
  if (check != "ok") {
    contents.kind = Kind::Damaged;
    contents.problem = "damaged (" + check + ")";
    return SQLITE_OK;
  }
  if ((rc = QueryText(db, "PRAGMA application_id", id)) != SQLITE_OK) return rc;
  if ((rc = QueryText(db, "PRAGMA user_version", version)) != SQLITE_OK) return rc;
  const bool ours = id == std::to_string(SqliteSettingsFile::kApplicationId);
  const bool ourShape = HasOurShape(db, rc);
  if (rc != SQLITE_OK) return rc;

  if (ours && std::stoll(version) > SqliteSettingsFile::kVersion) {
    contents.kind = Kind::Newer;
    contents.problem = "written by a newer version of the game (format " + version + ")";
    // Its values are shown where the table still reads as ours; else the run starts empty.
    ReadValues(db, contents);
    return SQLITE_OK;
  }
  if (ours)
    contents.kind = ourShape ? Kind::Ours : Kind::Damaged;
  else
    contents.kind = id == "0" && version == "0" && ourShape ? Kind::Unmarked : Kind::Foreign;
  if (contents.kind == Kind::Damaged) contents.problem = "damaged (its tables are not a store's)";
  if (contents.kind == Kind::Foreign)
    contents.problem = "another program's SQLite file (application id " + id + ")";
  if (contents.kind == Kind::Ours || contents.kind == Kind::Unmarked)
    return ReadValues(db, contents);
  return SQLITE_OK;
}

// Reads file through a read-only connection: nothing of it is ever changed or checkpointed.
// immutable: read the file alone, taking no lock and making no journal beside it (a journal of
// writes not yet folded in is then not seen).
void ReadAt(const std::filesystem::path& file, SqliteSettingsFile::Contents& contents,
            bool immutable = false) {
  std::string name = file.string();
  if (immutable) {
    std::string uri = "file:";
    for (char c : name)
      uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    name = uri + "?immutable=1";
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, SqliteSettingsFile::kBusyMilliseconds);
    rc = Examine(db, contents);
  }
  if (rc != SQLITE_OK) {
    const int primary = rc & 0xff;
    contents.values.clear();
    contents.badValues.clear();
    contents.kind =
        primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Kind::Damaged : Kind::Unreadable;
    contents.problem = primary == SQLITE_NOTADB ? "not an SQLite file"
                       : db                     ? sqlite3_errmsg(db)
                                                : sqlite3_errstr(rc);
  }
  sqlite3_close(db);
}

// A copy of the file and its write-ahead journal in a private folder, removed when it goes.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::filesystem::path& file) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "field-trip-store-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
      problem_ = "no private folder to read a copy in";
      return;
    }
    folder_ = pattern;
    copy_ = folder_ / "settings.db";
    std::filesystem::copy_file(file, copy_, error);
    const std::filesystem::path journal = file.string() + "-wal";
    if (!error && std::filesystem::exists(journal))
      std::filesystem::copy_file(journal, copy_.string() + "-wal", error);
    if (error) problem_ = "cannot copy it to read it: " + error.message();
  }
  ~PrivateCopy() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& File() const { return copy_; }

 private:
  std::filesystem::path folder_, copy_;
  std::string problem_;
};

}  // namespace

SqliteSettingsFile::Contents SqliteSettingsFile::Read(const std::filesystem::path& file) {
  Contents contents;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  contents.writable = faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0 &&
                      faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  if (contents.writable) {
    ReadAt(file, contents);
    return contents;
  }
  // A read in place would leave journal files beside it or fail for want of them.
  const PrivateCopy copy(file);
  if (copy.Problem().empty())
    ReadAt(copy.File(), contents);
  else
    ReadAt(file, contents, true);
  return contents;
}

std::string SqliteSettingsFile::Create(const std::filesystem::path& file) {
  // Made whole beside the file and renamed into place, so a crash leaves no store or a whole
  // one, never a half-made file with a journal to roll back. Nothing reads the file before the
  // rename, so it is written with no journal and no syncs of SQLite's own; one sync of the
  // file before the rename and one of the folder after it make it durable: two waits for the
  // disk instead of eight.
  const std::string made = file.string() + ".new";
  std::error_code error;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(made + suffix, error);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(made.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::string sql = std::string("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; ") +
                          "BEGIN; " + kCreate +
                          "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                          "; PRAGMA user_version = " + std::to_string(kVersion) +
                          "; COMMIT; PRAGMA journal_mode = WAL;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  std::string problem = rc == SQLITE_OK ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // The last connection's close folds its journal into the file and removes it.
  if (sqlite3_close(db) != SQLITE_OK && problem.empty()) problem = "cannot close it";
  if (problem.empty()) problem = SyncToDisk(made);
  if (problem.empty()) {
    // Journals of a store that is gone must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"})
      std::filesystem::remove(file.string() + suffix, error);
    std::filesystem::rename(made, file, error);
    if (error) problem = error.message();
  }
  // The rename's own sync, as SQLite does it for its journals: some file systems cannot sync a
  // folder, and the store is whole either way.
  if (problem.empty())
    SyncToDisk(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
  if (!problem.empty()) std::filesystem::remove(made, error);
  return problem;
}

std::string SqliteSettingsFile::OpenForWriting(const std::filesystem::path& file, sqlite3** db,
                                               int busyMilliseconds) {
  *db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK && sqlite3_db_readonly(*db, "main") == 1) rc = SQLITE_READONLY;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(*db, busyMilliseconds);
    rc = sqlite3_exec(*db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr,
                      nullptr, nullptr);
  }
  if (rc == SQLITE_OK) return {};
  std::string error = *db && rc != SQLITE_READONLY ? sqlite3_errmsg(*db) : sqlite3_errstr(rc);
  sqlite3_close(*db);
  *db = nullptr;
  return error;
}

}  // namespace ft
