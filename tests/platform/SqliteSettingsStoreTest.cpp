/*
 * Exercises the settings store on a real file in a temporary folder, first directly and then
 * through the opener that the game would use. Values are written through one store, then read back
 * either by a second store on the same file or by a separate query while the first is still open,
 * so a value held only in memory would not pass. The opener tests cover the choice of data folder,
 * its creation, and the fall back to a memory store when no file can be used.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StoreFiles.hpp"
#include "TempDir.hpp"
#include "platform/LogCapture.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/SqliteSettingsFile.hpp"
#include "platform/SqliteSettingsStore.hpp"

namespace ft {
namespace {

using namespace storefiles;

// Opens the file without the opener, so a failure is reported here with its message and cannot be
// hidden by a fall back to memory.
std::unique_ptr<SqliteSettingsStore> OpenFile(const std::filesystem::path& file) {
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(opened.failure, SqliteSettingsStore::Failure::None) << opened.message;
  return std::move(opened.store);
}

struct StoredCase {
  std::string key;
  std::int32_t value;
};

// Keys that would break a store that spliced them into its SQL, and the range's ends.
const std::vector<StoredCase> kStoredCases = {
    {"Level", 3},
    {"TotalMoney", std::numeric_limits<std::int32_t>::max()},
    {"SavedLevel", std::numeric_limits<std::int32_t>::min()},
    {"it's", -1},
    {"say \"hi\"", 42},
    {"'; DROP TABLE settings; --", 7},
    {"%_*?", 8},
    {"", 9},
    {"Ünïcødé ключ", 10},
};

TEST(SqliteSettingsStore, ValuesSurviveAReopenOfTheSameFile) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  {
    // The inner scope closes this store before the file is opened again, so the checks below read
    // what the file kept.
    auto store = OpenFile(file);
    for (const StoredCase& c : kStoredCases) store->SetInt(c.key, c.value);
    store->SetInt("Level", 4);  // a rewrite replaces the value
  }
  auto store = OpenFile(file);
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->HasKey(c.key));
    // Level was written twice, 3 and then 4, so its table value no longer holds; every other key
    // must give back the value in its row.
    EXPECT_EQ(store->GetInt(c.key), c.key == "Level" ? 4 : c.value);
  }
  EXPECT_FALSE(store->HasKey("Texture"));
  // A missing key reads as 0, just as a stored 0 would; only HasKey tells the two apart.
  EXPECT_EQ(store->GetInt("Texture"), 0);
  EXPECT_FALSE(store->HasKey("level")) << "keys are case-sensitive";
}

TEST(SqliteSettingsStore, AValueIsInTheMarkedFileWhenTheCallReturns) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  auto store = OpenFile(file);
  store->SetInt("SavedLevel", 5);
  EXPECT_EQ(store->GetInt("SavedLevel"), 5);

  // Another connection, as after a crash of the game, sees the value with the store still open.
  EXPECT_EQ(OnDisk(file, "SavedLevel"), "5");
  // WAL mode is recorded in the database file itself, so a new connection reports it without
  // setting it.
  EXPECT_EQ(Query(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Query(file, "PRAGMA application_id"),
            std::to_string(SqliteSettingsFile::kApplicationId));
  EXPECT_EQ(Query(file, "PRAGMA user_version"), std::to_string(SqliteSettingsFile::kVersion));
}

TEST(SqliteSettingsStore, DeleteAllEmptiesTheFile) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  {
    auto store = OpenFile(file);
    store->SetInt("Level", 2);
    store->SetInt("Unlocked", 1);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Level"));
    // Counted over a separate connection while the store is still open, so the rows must be gone
    // from the file and not just from the store's own view.
    EXPECT_EQ(Query(file, "SELECT count(*) FROM settings"), "0") << "emptied at once";
    // Set after the deletion to show that the store still writes; after the reopen it must be the
    // one entry left.
    store->SetInt("Tutorial", 1);
  }
  auto store = OpenFile(file);
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_FALSE(store->HasKey("Unlocked"));
  EXPECT_EQ(store->GetInt("Tutorial"), 1);
  EXPECT_EQ(store->Entries().size(), 1u);
}

TEST(SqliteSettingsStore, AStoreOfTheFirstVersionIsReadAndMarkedAsOurs) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  // Exactly as the first version made it: the table and no mark.
  ASSERT_TRUE(Exec(file,
                   "PRAGMA journal_mode = WAL; CREATE TABLE IF NOT EXISTS settings "
                   "(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL); "
                   "INSERT INTO settings VALUES ('SavedLevel', 5), ('TotalMoney', 1000);"));
  // Capturing starts before the open, so a complaint made while the old file is examined would be
  // caught.
  LogCapture log;
  OpenedSettings opened = SettingsStoreOpener::Open(dir.Path());
  // The opener can also hand back a memory store, so the cast proves that the old file itself was
  // accepted.
  auto* store = dynamic_cast<SqliteSettingsStore*>(opened.store.get());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("SavedLevel"), 5);
  EXPECT_EQ(store->GetInt("TotalMoney"), 1000);
  EXPECT_EQ(Query(file, "PRAGMA application_id"),
            std::to_string(SqliteSettingsFile::kApplicationId));
  EXPECT_EQ(OnDisk(file, "SavedLevel"), "5");
  EXPECT_TRUE(StartingWith(dir.Path(), "settings.db.corrupt-").empty());
  // The streamed front() is evaluated only when the check fails, and then there is a first line to
  // show.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(SettingsStoreOpener, WhereNoFileCanBeUsedTheGameRunsOnMemoryAndSaysSoOnce) {
  TempDir dir;
  // A regular file standing where a parent folder is needed makes creating field-trip beneath it
  // fail.
  WriteBytes(dir.Path() / "plain-file", "x");
  std::filesystem::create_directories(dir.Path() / "taken" / "settings.db");
  const std::filesystem::path places[] = {
      dir.Path() / "plain-file" / "field-trip",  // the folder cannot be created
      dir.Path() / "taken",                      // settings.db is a folder
      {},                                        // no home at all
  };
  for (const std::filesystem::path& place : places) {
    SCOPED_TRACE(place.string());
    // A fresh capture for each place keeps the counts apart: the open and the write after it must
    // together log exactly one line.
    LogCapture log;
    OpenedSettings opened = SettingsStoreOpener::Open(place);
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(opened.store.get()), nullptr);
    opened.store->SetInt("Level", 1);
    EXPECT_EQ(opened.store->GetInt("Level"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("progress may not be saved"), std::string::npos) << log.lines[0];
  }
  // The folder that was in the way must still be there under its own name, neither removed nor set
  // aside.
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken" / "settings.db"));
}

TEST(SettingsStoreOpener, CreatesTheDataFolder) {
  TempDir dir;
  const std::filesystem::path dataDir = dir.Path() / "share" / "field-trip";
  // The opened store is a temporary that ends with this statement, so it is closed before the last
  // line opens the same folder again.
  SettingsStoreOpener::Open(dataDir).store->SetInt("loading", 1);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "settings.db"));
  EXPECT_EQ(SettingsStoreOpener::Open(dataDir).store->GetInt("loading"), 1);
}

// An absolute first path wins; when it is unset, empty or relative, the home folder decides. With
// no usable home either, the result is an empty path, which the memory test above passes to Open
// as "no home at all".
TEST(SettingsStoreOpener, DataFolderFollowsTheEnvironment) {
  const struct {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  } cases[] = {
      {"/xdg", "/home/kid", "/xdg/field-trip"},
      {nullptr, "/home/kid", "/home/kid/.local/share/field-trip"},
      {"", "/home/kid", "/home/kid/.local/share/field-trip"},
      {"relative/data", "/home/kid", "/home/kid/.local/share/field-trip"},
      {nullptr, nullptr, {}},
      {nullptr, "", {}},
  };
  for (const auto& c : cases) {
    // A std::string cannot be built from a null pointer, so unset variables get a placeholder in
    // the trace.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(SettingsStoreOpener::DefaultDataDir(c.xdg, c.home), c.expected);
  }
}

}  // namespace
}  // namespace ft
