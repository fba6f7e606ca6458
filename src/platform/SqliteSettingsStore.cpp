/*
 * Keeps the settings in memory for the run and passes each change on to a writer for the file.
 * Open sorts the file by what reading it finds, fills the memory copy and attaches a writer unless
 * the file is of a newer format. Reads are answered from memory alone, and a writer's error
 * becomes a notice in the log, never a failed call.
 */
#include "platform/SqliteSettingsStore.hpp"

#include <system_error>

#include "platform/Log.hpp"
#include "platform/SqliteSettingsFile.hpp"
#include "platform/SqliteSettingsWriter.hpp"

namespace ft {

SqliteSettingsStore::SqliteSettingsStore() = default;

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::filesystem::path& file) {
  using Kind = SqliteSettingsFile::Kind;
  OpenResult result;
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  std::error_code error;
  // A zero-length file counts as fresh, like a missing one. If looking at it fails, error is set
  // and the file goes to Read below, which classifies it instead of creating over it.
  const bool fresh =
      !std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0;
  if (fresh && !error) {
    if (std::string problem = SqliteSettingsFile::Create(file); !problem.empty()) {
      result.failure = Failure::Unusable;
      result.message = file.string() + " cannot be created (" + problem + ")";
      return result;
    }
    store->writer_ = std::make_unique<SqliteSettingsWriter>(file);
    result.store = std::move(store);
    return result;
  }

  SqliteSettingsFile::Contents contents = SqliteSettingsFile::Read(file);
  const std::string about = file.string() + ": " + contents.problem;
  switch (contents.kind) {
    case Kind::Damaged:
    case Kind::Foreign:
      result.failure = Failure::NotAStore;
      result.message = about;
      return result;
    case Kind::Unreadable:
      result.failure = Failure::Unusable;
      result.message = file.string() + " cannot be read (" + contents.problem + ")";
      return result;
    case Kind::Newer:
      // No writer is attached here, so changes stay in memory and the newer file is left as it is.
      store->notice_.ProgressMayNotBeSaved(about);
      break;
    case Kind::Ours:
    case Kind::Unmarked:
      // Said before the writer exists, so this reason is the one logged rather than a later write
      // error.
      if (!contents.writable)
        store->notice_.ProgressMayNotBeSaved(file.string() + " can be read but not written");
      store->writer_ = std::make_unique<SqliteSettingsWriter>(file);
      if (contents.kind == Kind::Unmarked) store->Report(store->writer_->Mark());
      break;
  }
  for (const std::string& bad : contents.badValues)
    LogError("settings store: " + file.string() + ": " + bad);
  // Goes to values_ directly, not through the store's own SetInt, which would send every loaded
  // pair back to the writer.
  for (const auto& [key, value] : contents.values) store->values_.SetInt(key, value);
  result.store = std::move(store);
  return result;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (writer_) Report(writer_->Finish());
}

std::int32_t SqliteSettingsStore::GetInt(std::string_view key) const {
  return values_.GetInt(key);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  return values_.HasKey(key);
}

std::map<std::string, std::int32_t> SqliteSettingsStore::Entries() const {
  return values_.Entries();
}

void SqliteSettingsStore::SetInt(std::string_view key, std::int32_t value) {
  // Memory is changed first, so the new value reads back even when the writer reports an error.
  values_.SetInt(key, value);
  if (writer_) Report(writer_->Set(key, value));
}

void SqliteSettingsStore::DeleteAll() {
  values_.DeleteAll();
  if (writer_) Report(writer_->DeleteAll());
}

void SqliteSettingsStore::Report(const std::string& error) {
  if (!error.empty()) notice_.ProgressMayNotBeSaved(error);
}

}  // namespace ft
