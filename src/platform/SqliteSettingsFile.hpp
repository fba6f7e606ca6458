#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace ft {

// The on-disk form of the settings store: one SQLite file holding the table
//   settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)
// and marked as ours by its application id and format version.
class SqliteSettingsFile {
 public:
  // "FTrp": the application id in the file's header that says the file is a Field Trip store.
  static constexpr std::int32_t kApplicationId = 0x46547270;
  // The format version in the header (user_version); 0 in files of the unmarked first version.
  static constexpr int kVersion = 1;
  // How long a read, or the last write at the end of a run, waits for another program's lock.
  static constexpr int kBusyMilliseconds = 2000;

  enum class Kind {
    Ours,        // a marked store of this version
    Unmarked,    // the first version's store: exactly our table and no mark; ours to mark
    Newer,       // a store of a later version of the game: read, never written
    Foreign,     // a sound SQLite file of another program
    Damaged,     // not a readable SQLite file, or ours with another shape
    Unreadable,  // cannot be read now (locked, no permission, no room to copy it)
  };

  struct Contents {
    Kind kind = Kind::Unreadable;
    std::map<std::string, std::int32_t, std::less<>> values;
    // One line for each stored pair that is no 32-bit integer under a text key, naming the key.
    std::vector<std::string> badValues;
    // Why the file is not Ours or Unmarked.
    std::string problem;
    // False when the file or its folder cannot be written.
    bool writable = true;
  };

  // Reads the whole file without changing it or its folder. Where the file or its folder cannot
  // be written, a private copy of it (with its journal) is read instead, or the file alone where
  // no private folder can be had.
  static Contents Read(const std::filesystem::path& file);

  // Makes an empty marked store at file (absent or empty). Returns the error, empty on success.
  static std::string Create(const std::filesystem::path& file);

  // Opens file for writing with the store's journal settings (WAL, synchronous=NORMAL), waiting
  // up to busyMilliseconds for another program's lock. Returns the error, empty on success; db
  // is null on failure.
  static std::string OpenForWriting(const std::filesystem::path& file, sqlite3** db,
                                    int busyMilliseconds);
};

}  // namespace ft
