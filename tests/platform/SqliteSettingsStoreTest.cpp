#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/LogCapture.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/SqliteSettingsStore.hpp"

namespace ft {
namespace {

std::unique_ptr<SqliteSettingsStore> OpenFile(const std::filesystem::path& file) {
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(opened.failure, SqliteSettingsStore::Failure::None) << opened.message;
  return std::move(opened.store);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Files of a folder whose names start with prefix.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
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
    auto store = OpenFile(file);
    for (const StoredCase& c : kStoredCases) store->SetInt(c.key, c.value);
    store->SetInt("Level", 4);  // a rewrite replaces the value
  }
  auto store = OpenFile(file);
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->HasKey(c.key));
    EXPECT_EQ(store->GetInt(c.key), c.key == "Level" ? 4 : c.value);
  }
  EXPECT_FALSE(store->HasKey("Texture"));
  EXPECT_EQ(store->GetInt("Texture"), 0);
  EXPECT_FALSE(store->HasKey("level")) << "keys are case-sensitive";
}

TEST(SqliteSettingsStore, AWriteIsCommittedWhenTheCallReturns) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  auto store = OpenFile(file);
  store->SetInt("SavedLevel", 5);

  // Another connection, as after a crash of the game, sees the value with the store still open.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = 'SavedLevel'", -1,
                               &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 5);
  sqlite3_finalize(statement);
  ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(other);
}

TEST(SqliteSettingsStore, DeleteAllEmptiesTheFile) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  {
    auto store = OpenFile(file);
    store->SetInt("Level", 2);
    store->SetInt("Unlocked", 1);
    store->DeleteAll();
    store->SetInt("Tutorial", 1);
  }
  auto store = OpenFile(file);
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_FALSE(store->HasKey("Unlocked"));
  EXPECT_EQ(store->GetInt("Tutorial"), 1);
}

struct NotAStoreCase {
  const char* name;
  // Makes the file that is found at settings.db.
  void (*make)(const std::filesystem::path& file);
};

const NotAStoreCase kNotAStoreCases[] = {
    {"text", [](const std::filesystem::path& f) { WriteFile(f, "these are not the settings\n"); }},
    {"damaged database",
     [](const std::filesystem::path& f) {
       {
         auto store = OpenFile(f);
         store->SetInt("Level", 1);
       }
       std::string bytes = ReadFile(f);
       // Page 2 (the table's) overwritten: the header still says SQLite.
       for (std::size_t i = 4096; i < bytes.size() && i < 8192; ++i) bytes[i] = '\x5a';
       std::filesystem::remove(f.string() + "-wal");
       std::filesystem::remove(f.string() + "-shm");
       WriteFile(f, bytes);
     }},
    {"another program's table",
     [](const std::filesystem::path& f) {
       sqlite3* db = nullptr;
       sqlite3_open(f.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE settings (name TEXT, colour TEXT)", nullptr, nullptr,
                    nullptr);
       sqlite3_close(db);
     }},
};

class NotAStore : public testing::TestWithParam<NotAStoreCase> {};

TEST_P(NotAStore, IsKeptAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  GetParam().make(file);
  const std::string original = ReadFile(file);
  LogCapture log;

  std::unique_ptr<SettingsStore> store = SettingsStoreOpener::Open(dir.Path());
  ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
  EXPECT_FALSE(store->HasKey("Level"));
  store->SetInt("Level", 6);

  const auto aside = FilesStartingWith(dir.Path(), "settings.db.corrupt-");
  ASSERT_FALSE(aside.empty());
  std::filesystem::path kept;
  for (const auto& p : aside)
    if (p.extension() != ".db-wal" && !p.string().ends_with("-wal") &&
        !p.string().ends_with("-shm"))
      kept = p;
  EXPECT_EQ(ReadFile(kept), original) << "the unreadable file is kept byte for byte";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("error: settings store: "), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(kept.filename().string()), std::string::npos) << log.lines[0];

  store.reset();
  EXPECT_EQ(SettingsStoreOpener::Open(dir.Path())->GetInt("Level"), 6);
}

INSTANTIATE_TEST_SUITE_P(Files, NotAStore, testing::ValuesIn(kNotAStoreCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(SettingsStoreOpener, AnUnwritableLocationRunsOnMemoryAndSaysSoOnce) {
  TempDir dir;
  WriteFile(dir.Path() / "plain-file", "x");
  std::filesystem::create_directories(dir.Path() / "taken" / "settings.db");
  const std::filesystem::path places[] = {
      dir.Path() / "plain-file" / "field-trip",  // the folder cannot be created
      dir.Path() / "taken",                      // settings.db is a folder
      {},                                        // no home at all
  };
  for (const std::filesystem::path& place : places) {
    SCOPED_TRACE(place.string());
    LogCapture log;
    std::unique_ptr<SettingsStore> store = SettingsStoreOpener::Open(place);
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
    store->SetInt("Level", 1);
    EXPECT_EQ(store->GetInt("Level"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("in memory"), std::string::npos) << log.lines[0];
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken" / "settings.db"));
}

TEST(SettingsStoreOpener, CreatesTheDataFolder) {
  TempDir dir;
  const std::filesystem::path dataDir = dir.Path() / "share" / "field-trip";
  SettingsStoreOpener::Open(dataDir)->SetInt("loading", 1);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "settings.db"));
  EXPECT_EQ(SettingsStoreOpener::Open(dataDir)->GetInt("loading"), 1);
}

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
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(SettingsStoreOpener::DefaultDataDir(c.xdg, c.home), c.expected);
  }
}

}  // namespace
}  // namespace ft
