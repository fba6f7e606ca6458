#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

// Writes the store's changes to its file from a thread of its own, so no frame ever waits for
// the disk or for a lock held by another program. Changes queue up, each key keeping only its
// last value; each try commits everything queued in one transaction, so the file always holds
// the values as they were at one moment of the run. A failed try keeps its changes queued for
// the next one, made at the next change and when the writer finishes.
class SqliteSettingsWriter {
 public:
  // markOurs: the first commit also marks the file as a store of this version.
  SqliteSettingsWriter(std::filesystem::path file, bool markOurs);
  // Finishes (see Finish) if that was not done.
  ~SqliteSettingsWriter();
  SqliteSettingsWriter(const SqliteSettingsWriter&) = delete;
  SqliteSettingsWriter& operator=(const SqliteSettingsWriter&) = delete;

  void Set(std::string_view key, std::int32_t value);
  void DeleteAll();
  // Blocks until every change queued so far has been tried at least once.
  void WaitUntilTried();
  // One last try of whatever is still unsaved, then the thread ends. Quitting the game does it.
  void Finish();
  // Why a try failed, the first time one failed since the last call; empty otherwise. Only the
  // game's thread reports it, so the log is never written from two threads.
  std::optional<std::string> TakeFailure();

 private:
  struct Changes {
    bool deleteAll = false;  // every older key goes first
    bool mark = false;
    std::map<std::string, std::int32_t, std::less<>> values;
    bool Empty() const { return !deleteAll && !mark && values.empty(); }
    // Applies newer changes on top of these.
    void Then(Changes&& newer);
  };

  // Starts the thread unless it runs or the writer finished; only the game's thread calls it.
  void StartThread();
  void Run();
  // Commits one batch; returns the error, empty on success.
  std::string Commit(const Changes& changes);
  void Close();

  const std::filesystem::path file_;
  // Only the thread touches the connection.
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;

  std::mutex mutex_;
  std::condition_variable wake_;  // a change queued, or finishing
  std::condition_variable done_;  // a try is over
  Changes pending_;
  std::uint64_t queued_ = 0;  // changes queued so far
  std::uint64_t tried_ = 0;   // of which the tries have covered this many
  bool finishing_ = false;
  bool failing_ = false;
  std::optional<std::string> failure_;
  std::thread thread_;  // last: everything above is ready before it starts
};

}  // namespace ft
