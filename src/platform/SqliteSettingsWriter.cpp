#include "platform/SqliteSettingsWriter.hpp"

#include <sqlite3.h>

#include <utility>

#include "platform/SqliteSettingsFile.hpp"

namespace ft {

void SqliteSettingsWriter::Changes::Then(Changes&& newer) {
  if (newer.deleteAll) {
    deleteAll = true;
    values = std::move(newer.values);
  } else {
    for (auto& [key, value] : newer.values) values.insert_or_assign(key, value);
  }
  mark = mark || newer.mark;
}

SqliteSettingsWriter::SqliteSettingsWriter(std::filesystem::path file, bool markOurs)
    : file_(std::move(file)) {
  if (markOurs) {
    pending_.mark = true;
    ++queued_;
    StartThread();
  }
}

void SqliteSettingsWriter::StartThread() {
  // Once, at the first change: a run that writes nothing starts and ends without a thread.
  if (!thread_.joinable() && !finishing_) thread_ = std::thread([this] { Run(); });
}

SqliteSettingsWriter::~SqliteSettingsWriter() {
  Finish();
}

void SqliteSettingsWriter::Set(std::string_view key, std::int32_t value) {
  {
    const std::lock_guard lock(mutex_);
    pending_.values.insert_or_assign(std::string(key), value);
    ++queued_;
  }
  StartThread();
  wake_.notify_one();
}

void SqliteSettingsWriter::DeleteAll() {
  {
    const std::lock_guard lock(mutex_);
    pending_.values.clear();
    pending_.deleteAll = true;
    ++queued_;
  }
  StartThread();
  wake_.notify_one();
}

void SqliteSettingsWriter::WaitUntilTried() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = queued_;
  done_.wait(lock, [&] { return tried_ >= target; });
}

void SqliteSettingsWriter::Finish() {
  {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
    // What an earlier try left unsaved is tried once more.
    if (!pending_.Empty() && tried_ == queued_) ++queued_;
  }
  if (!thread_.joinable()) return;
  wake_.notify_one();
  thread_.join();
  Close();
}

void SqliteSettingsWriter::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
  upsert_ = nullptr;
  db_ = nullptr;
}

std::optional<std::string> SqliteSettingsWriter::TakeFailure() {
  const std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

void SqliteSettingsWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return finishing_ || queued_ != tried_; });
    if (queued_ == tried_) return;
    Changes batch = std::exchange(pending_, {});
    const std::uint64_t covered = queued_;
    lock.unlock();
    const std::string error = batch.Empty() ? std::string() : Commit(batch);
    lock.lock();
    if (error.empty()) {
      failing_ = false;
    } else {
      batch.Then(std::move(pending_));
      pending_ = std::move(batch);
      if (!failing_) failure_ = error;
      failing_ = true;
    }
    tried_ = covered;
    done_.notify_all();
  }
}

std::string SqliteSettingsWriter::Commit(const Changes& changes) {
  if (!db_) {
    std::string error = SqliteSettingsFile::OpenForWriting(file_, &db_);
    if (!error.empty()) return "cannot write " + file_.string() + " (" + error + ")";
  }
  // The next try starts on a new connection, whatever state this one was left in.
  const auto failed = [&] {
    std::string error = "cannot write " + file_.string() + " (" + sqlite3_errmsg(db_) + ")";
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Close();
    return error;
  };
  if (!upsert_ && sqlite3_prepare_v3(db_,
                                     "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                     -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
    return failed();
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  if (changes.deleteAll &&
      sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  for (const auto& [key, value] : changes.values) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) return failed();
  }
  if (changes.mark) {
    const std::string mark =
        "PRAGMA application_id = " + std::to_string(SqliteSettingsFile::kApplicationId) +
        "; PRAGMA user_version = " + std::to_string(SqliteSettingsFile::kVersion);
    if (sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  return {};
}

}  // namespace ft
