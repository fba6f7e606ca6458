// The settings store on a hostile machine: full disks, read-only files and folders, other
// programs' locks and files, wrong-typed values, a second copy of the game and kill -9.
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "StoreFiles.hpp"
#include "TempDir.hpp"
#include "platform/LogCapture.hpp"
#include "platform/MemorySettingsStore.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/SqliteSettingsStore.hpp"

namespace ft {
namespace {

using namespace storefiles;

constexpr const char* kUnsaved = "progress may not be saved";

std::size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != line.npos; });
}

// A fault put on the machine, taken away by Lift (or when it goes).
class Fault {
 public:
  virtual ~Fault() = default;
  virtual void Lift() {}
};

// While it lives, file permissions hold for this thread (and threads it starts) even when the
// tests run as root: the capabilities that override them are out of its effective set.
class PermissionsHold {
 public:
  PermissionsHold() {
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      reduced[0].effective &= ~(1u << cap);
    syscall(SYS_capset, &header_, reduced);
  }
  ~PermissionsHold() { syscall(SYS_capset, &header_, saved_); }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

// A file or folder made read-only.
class ReadOnly : public Fault {
 public:
  explicit ReadOnly(std::filesystem::path path)
      : path_(std::move(path)), mode_(std::filesystem::status(path_).permissions()) {
    std::filesystem::permissions(path_, mode_ & ~std::filesystem::perms::owner_write &
                                            ~std::filesystem::perms::group_write &
                                            ~std::filesystem::perms::others_write);
    hold_.emplace();
  }
  ~ReadOnly() override { Lift(); }
  void Lift() override {
    if (!hold_) return;
    hold_.reset();
    std::filesystem::permissions(path_, mode_);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::perms mode_;
  std::optional<PermissionsHold> hold_;
};

// A read-only folder on a machine whose temporary folder cannot be used either.
class ReadOnlyWithNoTemporaryFolder : public ReadOnly {
 public:
  explicit ReadOnlyWithNoTemporaryFolder(std::filesystem::path folder)
      : ReadOnly(std::move(folder)) {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp) saved_ = tmp;
    setenv("TMPDIR", "/no/such/folder", 1);
  }
  ~ReadOnlyWithNoTemporaryFolder() override { Lift(); }
  void Lift() override {
    if (saved_)
      setenv("TMPDIR", saved_->c_str(), 1);
    else
      unsetenv("TMPDIR");
    ReadOnly::Lift();
  }

 private:
  std::optional<std::string> saved_;
};

// A full disk, as the process sees it: no file may grow (the file size limit at zero).
class DiskFull : public Fault {
 public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() override { Lift(); }
  void Lift() override {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
  bool lifted_ = false;
};

// Another process with its own connection to the store, holding a lock taken by sql until
// Lift. Forked before the store opens, so the child shares none of its connections.
class LockedByAnotherProcess : public Fault {
 public:
  LockedByAnotherProcess(const std::filesystem::path& file, const std::string& sql) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      const bool locked = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
      const char answer = locked ? 'y' : 'n';
      (void)!write(ready[1], &answer, 1);
      char ignored;
      (void)!read(release[0], &ignored, 1);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    (void)!read(ready[0], &answer, 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y') << "the other process could not take its lock: " << sql;
  }
  ~LockedByAnotherProcess() override { Lift(); }
  void Lift() override {
    if (child_ <= 0) return;
    close(release_);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int release_ = -1;
};

// Stored progress before the run: five levels done and 1000 coins.
void StoreProgress(const std::filesystem::path& data) {
  OpenedSettings opened = SettingsStoreOpener::Open(data);
  opened.store->SetInt("SavedLevel", 5);
  opened.store->SetInt("TotalMoney", 1000);
}

enum class When { BeforeOpen, AfterOpen };
enum class Retry { AtTheNextWrite, AtQuit };

struct FaultCase {
  const char* name;
  When when;
  std::function<std::unique_ptr<Fault>(const std::filesystem::path& data)> make;
  bool progressShown;      // the stored progress is read for the run
  bool saysUnsaved;        // the log says (once) that progress may not be saved
  bool writtenWhenLifted;  // once the fault is gone, the run's values reach the file ...
  Retry retry;             // ... at this moment
};

const FaultCase kFaultCases[] = {
    {"no fault", When::AfterOpen, [](const auto&) { return std::make_unique<Fault>(); }, true,
     false, true, Retry::AtTheNextWrite},
    {"disk full after open, lifted before the next write", When::AfterOpen,
     [](const auto&) { return std::make_unique<DiskFull>(); }, true, true, true,
     Retry::AtTheNextWrite},
    {"disk full after open, lifted before quitting", When::AfterOpen,
     [](const auto&) { return std::make_unique<DiskFull>(); }, true, true, true, Retry::AtQuit},
    {"read-only file", When::BeforeOpen,
     [](const auto& data) { return std::make_unique<ReadOnly>(data / "settings.db"); }, true, true,
     true, Retry::AtTheNextWrite},
    {"read-only folder", When::BeforeOpen,
     [](const auto& data) { return std::make_unique<ReadOnly>(data); }, true, true, true,
     Retry::AtQuit},
    {"read-only folder and no temporary folder", When::BeforeOpen,
     [](const auto& data) { return std::make_unique<ReadOnlyWithNoTemporaryFolder>(data); }, true,
     true, true, Retry::AtTheNextWrite},
    {"write lock of another process at start", When::BeforeOpen,
     [](const auto& data) {
       return std::make_unique<LockedByAnotherProcess>(data / "settings.db", "BEGIN EXCLUSIVE");
     },
     true, true, true, Retry::AtTheNextWrite},
    {"write lock of another process after open", When::AfterOpen,
     [](const auto& data) {
       return std::make_unique<LockedByAnotherProcess>(data / "settings.db", "BEGIN EXCLUSIVE");
     },
     true, true, true, Retry::AtQuit},
    // A lock that keeps even readers out: nothing can be shown, so nothing may be written over
    // the progress the file holds.
    {"exclusive lock of another process at start", When::BeforeOpen,
     [](const auto& data) {
       return std::make_unique<LockedByAnotherProcess>(
           data / "settings.db",
           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings");
     },
     false, true, false, Retry::AtQuit},
    {"a store of a newer version", When::BeforeOpen,
     [](const auto& data) {
       Exec(data / "settings.db", "PRAGMA user_version = 2");
       return std::make_unique<Fault>();
     },
     true, true, false, Retry::AtQuit},
};

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreFault : public testing::TestWithParam<FaultCase> {};

TEST_P(StoreFault, ValuesSetAreReadBackAndProgressIsNeverLost) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  const std::filesystem::path file = data / "settings.db";
  StoreProgress(data);
  LogCapture log;
  {
    std::unique_ptr<Fault> fault;
    if (c.when == When::BeforeOpen) fault = c.make(data);
    OpenedSettings opened = SettingsStoreOpener::Open(data);
    ASSERT_TRUE(opened.store) << opened.refusal;
    SettingsStore& store = *opened.store;
    if (c.when == When::AfterOpen) fault = c.make(data);

    EXPECT_EQ(store.GetInt("SavedLevel"), c.progressShown ? 5 : 0);
    // The player picks level 3 and earns coins; the game reads its values back at once.
    store.SetInt("Level", 3);
    store.SetInt("TotalMoney", 1200);
    EXPECT_EQ(store.GetInt("Level"), 3);
    // With nothing in the way the value is in the file as soon as the call returns.
    EXPECT_EQ(OnDisk(file, "Level"),
              c.saysUnsaved ? std::nullopt : std::optional<std::string>("3"));
    store.SetInt("Level", 4);
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_EQ(store.GetInt("TotalMoney"), 1200);
    EXPECT_EQ(Count(log.lines, kUnsaved), c.saysUnsaved ? 1u : 0u);

    fault->Lift();
    if (c.retry == Retry::AtTheNextWrite) {
      store.SetInt("Tutorial", 1);
      EXPECT_EQ(OnDisk(file, "Level"),
                c.writtenWhenLifted ? std::optional<std::string>("4") : std::nullopt);
    }
  }
  // The run is over (the game quit): the notice came once or not at all. The next run reads
  // what the file kept.
  EXPECT_EQ(Count(log.lines, kUnsaved), c.saysUnsaved ? 1u : 0u);
  for (const std::string& line : log.lines) {
    if (line.find(kUnsaved) == std::string::npos) continue;
    EXPECT_NE(line.find(file.string()), std::string::npos) << "names the file: " << line;
  }
  OpenedSettings next = SettingsStoreOpener::Open(data);
  EXPECT_EQ(next.store->GetInt("SavedLevel"), 5) << "stored progress is never lost";
  EXPECT_EQ(next.store->GetInt("Level"), c.writtenWhenLifted ? 4 : 0);
  EXPECT_EQ(next.store->GetInt("TotalMoney"), c.writtenWhenLifted ? 1200 : 1000);
  EXPECT_TRUE(StartingWith(data, "settings.db.corrupt-").empty());
}

std::string CaseName(const std::string& name) {
  std::string out;
  for (char ch : name) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return out;
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFault, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return CaseName(info.param.name); });

struct NotAStoreCase {
  const char* name;
  // Makes the file that is found at settings.db.
  void (*make)(const std::filesystem::path& file);
};

const NotAStoreCase kNotAStoreCases[] = {
    {"text", [](const auto& f) { WriteBytes(f, "these are not the settings\n"); }},
    {"damaged store",
     [](const auto& f) {
       StoreProgress(f.parent_path());
       std::string bytes = ReadBytes(f);
       // Page 2 (the table's) overwritten: the header still says SQLite.
       for (std::size_t i = 4096; i < bytes.size() && i < 8192; ++i) bytes[i] = '\x5a';
       WriteBytes(f, bytes);
     }},
    {"another program's table",
     [](const auto& f) { Exec(f, "CREATE TABLE settings (name TEXT, colour TEXT)"); }},
    {"another program's empty file", [](const auto& f) { Exec(f, "PRAGMA user_version = 7"); }},
    {"our table under another program's mark",
     [](const auto& f) {
       Exec(f,
            "PRAGMA application_id = 1234; CREATE TABLE settings "
            "(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
            "INSERT INTO settings VALUES ('Level', 2)");
     }},
    {"our table beside another",
     [](const auto& f) {
       Exec(f,
            "PRAGMA journal_mode = WAL; CREATE TABLE settings "
            "(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL); CREATE TABLE scores (x)");
     }},
    {"our table with a trigger",
     [](const auto& f) {
       Exec(f,
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
            "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END;");
     }},
    {"our table with other columns",
     [](const auto& f) {
       Exec(f, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL)");
     }},
};

void PrintTo(const NotAStoreCase& c, std::ostream* out) {
  *out << c.name;
}

class NotAStore : public testing::TestWithParam<NotAStoreCase> {};

TEST_P(NotAStore, IsKeptAsideUntouchedAndAFreshStoreStarts) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  GetParam().make(file);
  const std::string original = ReadBytes(file);
  LogCapture log;

  {
    OpenedSettings opened = SettingsStoreOpener::Open(dir.Path());
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(opened.store.get()), nullptr);
    EXPECT_FALSE(opened.store->HasKey("Level"));
    opened.store->SetInt("Level", 6);
  }
  std::filesystem::path kept;
  for (const auto& p : StartingWith(dir.Path(), "settings.db.corrupt-"))
    if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) kept = p;
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(ReadBytes(kept), original) << "the file is kept byte for byte";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("error: settings store: "), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(kept.filename().string()), std::string::npos) << log.lines[0];
  EXPECT_EQ(SettingsStoreOpener::Open(dir.Path()).store->GetInt("Level"), 6);
}

INSTANTIATE_TEST_SUITE_P(Files, NotAStore, testing::ValuesIn(kNotAStoreCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(StoreValues, AValueThatIsNoThirtyTwoBitIntegerReadsAsMissingAndTheLogNamesItsKey) {
  const struct {
    const char* sql;  // the stored value as SQL
    std::optional<std::int32_t> reads;
  } cases[] = {
      {"4294967297", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"2.75", std::nullopt},
      {"'five'", std::nullopt},
      {"x'05'", std::nullopt},
      {"''", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"'12'", 12},  // the column's integer affinity makes the text a number
      {"3.0", 3},    // ... and a whole real too
  };
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "settings.db";
  StoreProgress(dir.Path());
  std::string sql;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    sql += "INSERT INTO settings VALUES ('key" + std::to_string(i) + "', " + cases[i].sql + ");";
  ASSERT_TRUE(Exec(file, sql));

  LogCapture log;
  OpenedSettings opened = SettingsStoreOpener::Open(dir.Path());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = "key" + std::to_string(i);
    SCOPED_TRACE(cases[i].sql);
    EXPECT_EQ(opened.store->HasKey(key), cases[i].reads.has_value());
    EXPECT_EQ(opened.store->GetInt(key), cases[i].reads.value_or(0));
    EXPECT_EQ(Count(log.lines, "\"" + key + "\""), cases[i].reads ? 0u : 1u);
  }
  EXPECT_EQ(opened.store->GetInt("SavedLevel"), 5) << "good values around them still read";
  // The game writing the key again replaces the bad value.
  opened.store->SetInt("key4", 5);
  opened.store.reset();
  EXPECT_EQ(OnDisk(file, "key4"), "5");
}

TEST(StoreCopies, ASecondCopyOfTheGameIsRefusedUntilTheFirstHasGone) {
  TempDir dir;
  StoreProgress(dir.Path());
  {
    OpenedSettings first = SettingsStoreOpener::Open(dir.Path());
    ASSERT_TRUE(first.store);
    OpenedSettings second = SettingsStoreOpener::Open(dir.Path());
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.refusal.find("another copy"), std::string::npos) << second.refusal;
    EXPECT_NE(second.refusal.find(dir.Path().string()), std::string::npos) << second.refusal;
    // The first copy plays on: two level-0 wins from 1000 coins make 1400, none is lost.
    for (int win = 0; win < 2; ++win)
      first.store->SetInt("TotalMoney", first.store->GetInt("TotalMoney") + 200);
  }
  OpenedSettings later = SettingsStoreOpener::Open(dir.Path());
  ASSERT_TRUE(later.store) << later.refusal;
  EXPECT_EQ(later.store->GetInt("TotalMoney"), 1400);
}

// A copy of the game in a child process that counts up two values, in the order the game would
// (A, then B), until it is killed, reporting each count on the pipe once both calls returned.
// Kills land while a commit is under way as well as between commits.
[[noreturn]] void CountUntilKilled(const std::filesystem::path& data, int report) {
  OpenedSettings opened = SettingsStoreOpener::Open(data);
  auto* store = dynamic_cast<SqliteSettingsStore*>(opened.store.get());
  if (!store) {
    (void)!write(report, "R", 1);
    _exit(3);
  }
  // A kill can land between the two values of one count, saving A without its B. The game would
  // resume from that saved moment; the count resumes from A with B brought level first, so every
  // moment the file can hold keeps B equal to A or one behind.
  const std::int32_t resumed = store->GetInt("A");
  store->SetInt("B", resumed);
  for (std::int32_t n = resumed + 1;; ++n) {
    store->SetInt("A", n);
    store->SetInt("B", n);
    (void)!write(report, "+", 1);
  }
}

TEST(StoreKills, KillNineDuringWritesNeverDamagesTheStoreNorLosesAReportedValue) {
  constexpr int kKills = 300;
  TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  std::mt19937 random(12345);
  std::int32_t last = 0;
  int survived = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      CountUntilKilled(data, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // Killed after a random number of counts (none: while it opens the store).
    const int counts = std::uniform_int_distribution<int>(0, 40)(random);
    char report = '+';
    for (int i = 0; i < counts && report == '+'; ++i)
      if (read(pipeEnds[0], &report, 1) != 1) report = 'X';
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(report, '+') << "kill " << kill << ": the copy could not open its store";

    LogCapture log;
    OpenedSettings opened = SettingsStoreOpener::Open(data);
    ASSERT_TRUE(opened.store) << "kill " << kill << " left the store locked: " << opened.refusal;
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(opened.store.get()), nullptr);
    ASSERT_TRUE(log.lines.empty()) << "kill " << kill << ": " << log.lines.front();
    const std::int32_t a = opened.store->GetInt("A"), b = opened.store->GetInt("B");
    // The file holds the values as they were at one moment of the game: B is A or one behind.
    ASSERT_TRUE(b == a || b == a - 1) << "kill " << kill << ": A " << a << ", B " << b;
    // Each count the copy reported was stored before the report, so none of them is lost.
    ASSERT_GE(a, last + counts) << "kill " << kill << ": a reported count was lost";
    last = a;
    ++survived;
  }
  EXPECT_EQ(survived, kKills);
  EXPECT_GT(last, 0) << "the copies got values saved between kills";
  EXPECT_TRUE(StartingWith(data, "settings.db.corrupt-").empty());
  RecordProperty("kills_survived", survived);
  RecordProperty("count_reached", last);
}

// A copy of the game in a child process: it makes its changes, says "stored" once the last call
// has returned, and waits to be killed.
[[noreturn]] void StoreAndWait(const std::filesystem::path& data, void (*play)(SettingsStore&),
                               int report) {
  OpenedSettings opened = SettingsStoreOpener::Open(data);
  if (!dynamic_cast<SqliteSettingsStore*>(opened.store.get())) _exit(3);
  play(*opened.store);
  (void)!write(report, "stored\n", 7);
  for (;;) pause();
}

TEST(StoreKills, AChangeMadeRightBeforeAKillNineIsInTheStoreAfterIt) {
  const struct {
    const char* name;
    void (*play)(SettingsStore&);
    std::map<std::string, std::int32_t> after;
  } cases[] = {
      {"a new value",
       [](SettingsStore& s) { s.SetInt("Unlocked", 6); },
       {{"SavedLevel", 5}, {"TotalMoney", 1000}, {"Unlocked", 6}}},
      {"a value rewritten",
       [](SettingsStore& s) { s.SetInt("TotalMoney", 1200); },
       {{"SavedLevel", 5}, {"TotalMoney", 1200}}},
      {"every value deleted", [](SettingsStore& s) { s.DeleteAll(); }, {}},
      {"every value deleted, then one set",
       [](SettingsStore& s) {
         s.DeleteAll();
         s.SetInt("Tutorial", 1);
       },
       {{"Tutorial", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path data = dir.Path() / "data";
    StoreProgress(data);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      StoreAndWait(data, c.play, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string line;
    char ch = 0;
    while (ch != '\n' && read(pipeEnds[0], &ch, 1) == 1) line += ch;
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(line, "stored\n");

    OpenedSettings opened = SettingsStoreOpener::Open(data);
    ASSERT_TRUE(opened.store) << opened.refusal;
    EXPECT_EQ(opened.store->Entries(), c.after);
  }
}

}  // namespace
}  // namespace ft
