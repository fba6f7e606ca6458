#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

// Writes the store's changes to its file on the caller's thread, each change in a transaction of
// its own committed before the call returns (what that keeps safe: SqliteSettingsStore). The
// connection opened at the first write, and its prepared statements, serve the later ones. A change
// that cannot be written now (a full disk, a read-only file, another program's write lock, which is
// not waited for) stays with the writer and goes with the next change's transaction, or with
// the last try at Finish.
class SqliteSettingsWriter {
 public:
  explicit SqliteSettingsWriter(std::filesystem::path file);
  // Finishes (see Finish) if that was not done.
  ~SqliteSettingsWriter();
  SqliteSettingsWriter(const SqliteSettingsWriter&) = delete;
  SqliteSettingsWriter& operator=(const SqliteSettingsWriter&) = delete;

  // Each returns why what is unsaved could not be written, empty once it is in the file.
  std::string Set(std::string_view key, std::int32_t value);
  std::string DeleteAll();
  // Marks the file as a store of this version (a store of the first version is marked so).
  std::string Mark();
  // One last try of whatever is still unsaved, waiting a while for another program's lock, and
  // the file is closed. Quitting the game does it.
  std::string Finish();

 private:
  // What the file does not hold yet.
  struct Changes {
    bool deleteAll = false;  // every older key goes first
    bool mark = false;
    std::map<std::string, std::int32_t, std::less<>> values;
    bool Empty() const { return !deleteAll && !mark && values.empty(); }
  };

  // Commits everything unsaved in one transaction; returns the error, empty on success.
  std::string Commit(int busyMilliseconds);
  std::string Open(int busyMilliseconds);
  void Close();

  const std::filesystem::path file_;
  sqlite3* db_ = nullptr;  // opened at the first write
  // Prepared once for the connection's life; a failure other than another program's lock
  // closes the connection, and the next write opens a new one.
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  Changes pending_;
  bool finished_ = false;
};

}  // namespace ft
