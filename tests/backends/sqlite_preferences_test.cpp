/*
 * Exercises the SQLite preference store on real files: values across a reopen, nested
 * transactions, writers killed partway, damaged or foreign files, folders and disks that refuse
 * writes, and the choice of the default folder. Most tests write in an inner block so that the
 * store closes, then open a second store on the same folder and compare what reached the disk.
 * Faults that would disturb the test process, such as a kill or a file-size limit, happen in a
 * forked child, and the parent judges it by its exit status or by the file it leaves behind.
 */
#include "backends/sqlite/sqlite_preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "backends/store_scratch.h"

namespace fs = std::filesystem;
using backends::SqlitePreferences;
using namespace storetest;

namespace {

// A store whose log lines the test can read.
struct LoggedStore {
  // Must stay declared before store: members are built in order, and the store can log while its
  // constructor runs. The callback also holds this, so a copied or moved LoggedStore would still
  // log into the old object.
  std::vector<std::string> lines;
  SqlitePreferences store;
  explicit LoggedStore(const fs::path& dir)
      : store(dir.string(), [this](std::string_view line) { lines.emplace_back(line); }) {}
};

// Runs a raw statement on a database file, as another program would.
void rawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper alone; the calling test runs on with the failure
  // recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Keys that differ only by case or spacing are different keys.
const std::vector<std::pair<std::string, int>> kLookalikes = {
    {"Level Number", 7},
    {"level number", -3},
    {"LevelNumber", INT_MAX},
    {"Level  Number", INT_MIN},
    {" Level Number", 11},
    {"Level Number ", 12},
    {"levelNum", 0},
    {"level", 1},
    {"Level_Comp", 4},
    {"BuyGun_0", 1},
    {"", 99},
    {"quote'\"; DROP TABLE prefs;--", 5},
};

TEST(SqlitePreferences, ValuesSurviveReopenAndLookalikeKeysStayApart) {
  TempDir dir;
  {
    LoggedStore s(dir.path);
    EXPECT_EQ(s.store.getInt("Cash"), 0);
    // The extremes INT_MAX and INT_MIN, the empty key and the key with quotes and SQL in it must
    // all go through as plain data.
    for (const auto& [key, value] : kLookalikes) s.store.setInt(key, value);
    s.store.setInt("Cash", 500);
    s.store.setInt("Cash", 350);  // overwrite
    EXPECT_TRUE(s.lines.empty());
    EXPECT_TRUE(s.store.persisted());
  }
  LoggedStore s(dir.path);
  for (const auto& [key, value] : kLookalikes) EXPECT_EQ(s.store.getInt(key), value) << "key [" << key << "]";
  EXPECT_EQ(s.store.getInt("Cash"), 350);
  EXPECT_EQ(s.store.getInt("cash"), 0);
  EXPECT_EQ(s.store.getInt("Never Written"), 0);
  // Twelve lookalikes and "Cash" make 13. The count also proves that "levelNum", stored as 0, is
  // really there, since getInt gives 0 for an absent key too, and that reading "cash" or "Never
  // Written" added no key.
  EXPECT_EQ(s.store.all().size(), kLookalikes.size() + 1);
  EXPECT_TRUE(s.lines.empty());
}

TEST(SqlitePreferences, NestedTransactionLandsAtTheOuterCommit) {
  TempDir dir;
  SqlitePreferences writer(dir.path.string());
  // Two begins need two commits: the first commit closes the inner level, the second writes both
  // values.
  writer.beginTransaction();
  writer.beginTransaction();
  writer.setInt("Cash", 650);
  writer.setInt("Level_Comp", 3);
  writer.commitTransaction();
  EXPECT_EQ(writer.getInt("Cash"), 650);  // seen at once by this run
  {
    // A second connection on the same folder sees what is on disk, not what the writer holds for
    // its own run.
    SqlitePreferences reader(dir.path.string());
    EXPECT_EQ(reader.getInt("Cash"), 0) << "inner commit must not reach the disk";
  }
  writer.commitTransaction();
  writer.commitTransaction();  // unbalanced: ignored
  // Opened after the stray commit, so it also shows that the extra call did no harm to the
  // committed values.
  SqlitePreferences reader(dir.path.string());
  EXPECT_EQ(reader.getInt("Cash"), 650);
  EXPECT_EQ(reader.getInt("Level_Comp"), 3);
}

// A child writes a stream of values and reports each write that returned; it is killed at some
// moment. Every key must then hold a value that was written to it, at least its last reported one.
TEST(SqlitePreferences, KilledWriterLosesNoReturnedWrite) {
  // Sequence numbers wrap over the keys, so later writes overwrite earlier ones: writes 3 and 10
  // both go to "key 3".
  constexpr int kKeys = 7;
  for (int delayMs : {3, 17, 41, 90, 160}) {
    TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      // Opened after the fork, because an SQLite connection must not be carried into a child
      // process.
      SqlitePreferences store(dir.path.string());
      for (int seq = 1;; ++seq) {
        store.setInt("key " + std::to_string(seq % kKeys), seq);
        // Sent after setInt has returned, so a number in the pipe stands for a write the store had
        // already accepted as done.
        if (::write(pipeFds[1], &seq, sizeof seq) != sizeof seq) ::_exit(3);
      }
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    ::kill(pid, SIGKILL);
    // Waiting for the child's end means its file locks are gone before the store is reopened.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What the child sent before it died stays in the pipe. The loop ends at end of file, which
    // comes because the parent closed its own write end and the child's went with it.
    int last = 0, seq = 0;
    while (::read(pipeFds[0], &seq, sizeof seq) == sizeof seq) last = seq;
    ::close(pipeFds[0]);
    // A child that left by itself, say through _exit(3), was not killed in the middle of its work
    // and proves nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    LoggedStore reopened(dir.path);
    EXPECT_TRUE(reopened.lines.empty()) << reopened.lines.front();
    for (int k = 0; k < kKeys; ++k) {
      // With last = 10, key 3 sees 3 and then 10, so 10 is expected; key 4 expects 4, but may hold
      // 11 if that write was in flight, as 11 % 7 is 4. A key not yet reported expects 0.
      int lastReturned = 0;  // the newest reported write to this key
      for (int s = 1; s <= last; ++s)
        if (s % kKeys == k) lastReturned = s;
      int v = reopened.store.getInt("key " + std::to_string(k));
      // The write in flight when the kill came (last + 1) may have landed or not.
      bool inFlight = v == last + 1 && (last + 1) % kKeys == k;
      EXPECT_TRUE(v == lastReturned || inFlight)
          << "delay " << delayMs << " ms, key " << k << ": " << v << ", last returned " << lastReturned;
    }
  }
}

TEST(SqlitePreferences, KilledTransactionLeavesNoneOfItsWrites) {
  TempDir dir;
  {
    // Closed before the fork, so the child inherits no open connection and the value 100 is
    // already on disk.
    SqlitePreferences store(dir.path.string());
    store.setInt("Cash", 100);
  }
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SqlitePreferences store(dir.path.string());
    // Never committed: SIGKILL runs no destructors, so the child gets no chance to commit or roll
    // back, and the next open has to cope with what is left.
    store.beginTransaction();
    store.setInt("Cash", 250);
    store.setInt("Level_Comp", 3);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  SqlitePreferences store(dir.path.string());
  // The old value is back, and Level_Comp reads 0 because it was never stored before the
  // transaction.
  EXPECT_EQ(store.getInt("Cash"), 100);
  EXPECT_EQ(store.getInt("Level_Comp"), 0);
}

// Damaged files of several kinds: each is kept under a new name, one line says so, and a fresh
// store takes its place and keeps what is written to it.
TEST(SqlitePreferences, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    const char* asideSuffix;
    // Builds the bad file at the given path in an empty folder. Any store used for that is closed
    // before the file is altered, so nothing writes to it afterwards.
    std::function<void(const fs::path& db)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage", ".corrupt-1", [](const fs::path& db) { writeFile(db, std::string(3000, 'x') + "not a database"); }},
      {"truncated", ".corrupt-1",
       [](const fs::path& db) {
         {
           SqlitePreferences store(db.parent_path().string());
           for (int i = 0; i < 400; ++i) store.setInt("a fairly long key to fill pages " + std::to_string(i), i);
         }
         fs::resize_file(db, fs::file_size(db) / 2);
       }},
      {"header only", ".corrupt-1", [](const fs::path& db) { writeFile(db, std::string("SQLite format 3\0", 16)); }},
      {"newer format", ".newer-1",
       [](const fs::path& db) {
         {
           SqlitePreferences store(db.parent_path().string());
           store.setInt("Cash", 5);
         }
         rawExec(db, "PRAGMA user_version=2");
       }},
      {"another program's file", ".corrupt-1",
       [](const fs::path& db) { rawExec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('hi')"); }},
      // Files that open but cannot be set up: this SQLite cannot read the schema, or the table is
      // not a table.
      {"schema format flipped", ".corrupt-1",
       [](const fs::path& db) {
         {
           SqlitePreferences store(db.parent_path().string());
           store.setInt("Cash", 5);
         }
         std::string bytes = readFile(db);
         // Byte 47 is the low byte of the schema format number in the SQLite header. Flipping its
         // lowest bit turns 4 into 5, a format SQLite refuses to read.
         bytes[47] = static_cast<char>(bytes[47] ^ 1);
         writeFile(db, bytes);
       }},
      {"a view in place of the table", ".corrupt-1",
       [](const fs::path& db) {
         // The current format number is set so that the version check passes and the view itself
         // is what makes the file unusable.
         rawExec(db,
                 "CREATE VIEW prefs(key, value) AS SELECT 'Cash', 5; "
                 "PRAGMA user_version=" +
                     std::to_string(SqlitePreferences::kFormatVersion));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.damage(dir.db());
    // Read before the store opens, because opening moves the file away.
    const std::string damaged = readFile(dir.db());
    {
      LoggedStore s(dir.path);
      ASSERT_EQ(s.lines.size(), 1u);
      EXPECT_NE(s.lines[0].find("moved it to"), std::string::npos) << s.lines[0];
      // Character 1 of the suffix follows the dot: 'n' in ".newer-1" picks the newer notice, 'c'
      // in ".corrupt-1" the unreadable one. The full path of the kept file and a full stop
      // complete the text.
      EXPECT_EQ(s.store.notice(), std::string(c.asideSuffix[1] == 'n' ? SqlitePreferences::kNewerNotice
                                                                      : SqlitePreferences::kUnreadableNotice) +
                                      (dir.path / (std::string("prefs.db") + c.asideSuffix)).string() + ".");
      // Two of the damaged files held Cash 5, so 0 shows that nothing was carried over from them.
      EXPECT_EQ(s.store.getInt("Cash"), 0);
      s.store.setInt("Cash", 500);
    }
    EXPECT_EQ(readFile(dir.path / (std::string("prefs.db") + c.asideSuffix)), damaged);
    LoggedStore again(dir.path);
    EXPECT_TRUE(again.lines.empty());
    // The notice belongs to the run that moved the file; the next run finds a good store and has
    // nothing to tell.
    EXPECT_EQ(again.store.notice(), "");
    EXPECT_EQ(again.store.getInt("Cash"), 500);
  }
}

// SQLite reads the missing end of a file as zeros, so a file cut by a few bytes could read as a
// store with other values or other keys ("Cash" 123456 as 65536, "Cash" as "Cas\0"). Whole pages
// cut off, or bytes added, are no better.
TEST(SqlitePreferences, FileOfAnotherLengthThanItsPagesIsMovedAside) {
  TempDir source;
  {
    SqlitePreferences s(source.path.string());
    s.setInt("Cash", 123456);
    s.setInt("Level_Comp", 7);
    s.setInt("First Play", 1);
  }
  const std::string good = readFile(source.db());
  // The file must be whole 4096-byte pages, or the cut of 4096 would not remove exactly one page
  // and the added 4096 bytes would not be one.
  ASSERT_EQ(good.size() % 4096, 0u);
  std::vector<std::pair<std::string, std::string>> damaged;
  for (size_t cut : {1, 2, 3, 4, 5, 8, 100, 4095, 4096})
    damaged.emplace_back("cut by " + std::to_string(cut), good.substr(0, good.size() - cut));
  damaged.emplace_back("a byte added", good + '\0');
  damaged.emplace_back("a page added", good + std::string(4096, '\0'));
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    TempDir dir;
    writeFile(dir.db(), bytes);
    {
      LoggedStore s(dir.path);
      // If the store accepted the file, the message shows what it misread.
      ASSERT_EQ(s.lines.size(), 1u) << s.store.all().size() << " keys read, Cash " << s.store.getInt("Cash");
      EXPECT_NE(s.lines[0].find("moved it to"), std::string::npos) << s.lines[0];
      EXPECT_TRUE(s.store.all().empty());
    }
    EXPECT_EQ(readFile(dir.path / "prefs.db.corrupt-1"), bytes);
  }
  // The whole file still reads as written.
  LoggedStore whole(source.path);
  // The control: the same bytes at their full length are accepted, so it was the length that got
  // the others moved aside.
  EXPECT_TRUE(whole.lines.empty());
  EXPECT_EQ(whole.store.all(), (std::map<std::string, int>{{"Cash", 123456}, {"First Play", 1}, {"Level_Comp", 7}}));
}

TEST(SqlitePreferences, SecondDamagedFileDoesNotOverwriteTheFirst) {
  TempDir dir;
  writeFile(dir.db(), std::string(2000, 'a'));
  { SqlitePreferences s(dir.path.string()); }
  writeFile(dir.db(), std::string(2000, 'b'));
  { SqlitePreferences s(dir.path.string()); }
  // The second open finds "corrupt-1" taken and counts on to "corrupt-2".
  EXPECT_EQ(readFile(dir.path / "prefs.db.corrupt-1"), std::string(2000, 'a'));
  EXPECT_EQ(readFile(dir.path / "prefs.db.corrupt-2"), std::string(2000, 'b'));
}

TEST(SqlitePreferences, ReadOnlyFolderKeepsValuesInMemoryAndLogsOnce) {
  TempDir dir;
  {
    SqlitePreferences store(dir.path.string());
    store.setInt("Cash", 500);
  }
  fs::permissions(dir.path, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  // Root is not stopped by folder permissions, so the body runs in a child without root and its
  // result comes back as a status.
  int status = inChildWithoutRoot(dir.path, [&] {
    // The database file can still be opened and read, but SQLite cannot create its journal beside
    // it, so writes fail.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    {
      LoggedStore s(dir.path);
      EXPECT_EQ(s.store.getInt("Cash"), 500);
      s.store.setInt("Cash", 650);
      s.store.setInt("Level_Comp", 3);
      {
        // Commits when it goes out of scope, so a transaction is tried during the outage as well
        // as single writes.
        engine::PreferencesTransaction t(s.store);
        s.store.setInt("BuyGun_1", 1);
      }
      EXPECT_EQ(s.store.getInt("Cash"), 650);
      EXPECT_EQ(s.store.getInt("Level_Comp"), 3);
      EXPECT_EQ(s.store.getInt("BuyGun_1"), 1);
      EXPECT_FALSE(s.store.persisted());
      ASSERT_EQ(s.lines.size(), 1u);
      EXPECT_NE(s.lines[0].find("cannot write"), std::string::npos) << s.lines[0];

      // Once the disk takes writes again, the next write carries the waiting ones with it.
      fs::permissions(dir.path, fs::perms::owner_all);
      s.store.setInt("Music", 1);
      EXPECT_TRUE(s.store.persisted());
      // Recovery is silent: the count is still the one line from the start of the outage.
      EXPECT_EQ(s.lines.size(), 1u);
    }
    SqlitePreferences reopened(dir.path.string());
    EXPECT_EQ(reopened.getInt("Cash"), 650);
    EXPECT_EQ(reopened.getInt("Level_Comp"), 3);
    EXPECT_EQ(reopened.getInt("BuyGun_1"), 1);
  });
  if (status == kUnreachable) GTEST_SKIP() << "the temporary folder is out of reach without root";
  EXPECT_EQ(status, 0);
}

TEST(SqlitePreferences, FolderWhereNoFileCanBeMadeRunsInMemory) {
  TempDir dir;
  fs::permissions(dir.path, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  int status = inChildWithoutRoot(dir.path, [&] {
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    LoggedStore s(dir.path);
    s.store.setInt("Cash", 500);
    s.store.setInt("Sound", 1);
    EXPECT_EQ(s.store.getInt("Cash"), 500);
    EXPECT_EQ(s.store.all().size(), 2u);
    EXPECT_FALSE(s.store.persisted());
    // Unlike the test above, there is no database file to open here, so the store reports running
    // in memory instead of a failed write.
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_NE(s.lines[0].find("in memory"), std::string::npos) << s.lines[0];
    EXPECT_EQ(s.store.notice(), std::string(SqlitePreferences::kCannotSaveNotice) + dir.path.string() +
                                    ": progress here will not be kept.");
    EXPECT_FALSE(fs::exists(dir.db()));
  });
  if (status == kUnreachable) GTEST_SKIP() << "the temporary folder is out of reach without root";
  EXPECT_EQ(status, 0);
}

// A full disk in the middle of a transaction: the file-size limit stands in for it, in a child so
// the limit stays there.
TEST(SqlitePreferences, FullDiskDuringATransactionKeepsEveryValueAndRecovers) {
  TempDir dir;
  // Empties the stdio buffers before the fork; otherwise the child would hold a copy of pending
  // output and print it again when it flushes.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails with an error instead of killing the process
    // Keys of over 300 bytes make the transaction large: 200 of them take at least 60,000 bytes,
    // far past the 8192 left below the limit.
    auto key = [](int i) { return std::string(300, 'k') + std::to_string(i); };
    {
      LoggedStore s(dir.path);
      s.store.setInt("Cash", 500);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      // Only the soft limit is lowered. The hard limit stays, so the child may raise the soft one
      // again without privileges.
      rlimit tight = limit;
      tight.rlim_cur = static_cast<rlim_t>(fs::file_size(dir.db()) + 8192);
      ::setrlimit(RLIMIT_FSIZE, &tight);
      s.store.beginTransaction();
      for (int i = 0; i < 200; ++i) s.store.setInt(key(i), i);
      s.store.setInt("Cash", 650);
      s.store.commitTransaction();
      EXPECT_FALSE(s.store.persisted());
      EXPECT_EQ(s.store.getInt("Cash"), 650);
      EXPECT_EQ(s.store.getInt(key(199)), 199);
      EXPECT_EQ(s.lines.size(), 1u);
      ::setrlimit(RLIMIT_FSIZE, &limit);  // space again
      // One small write after the limit is lifted must also bring the 200 keys and Cash from the
      // failed commit to disk.
      s.store.setInt("Sound", 1);
      EXPECT_TRUE(s.store.persisted());
      EXPECT_EQ(s.lines.size(), 1u);
    }
    SqlitePreferences reopened(dir.path.string());
    EXPECT_EQ(reopened.getInt("Cash"), 650);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(reopened.getInt(key(i)), i);
    EXPECT_EQ(reopened.getInt("Sound"), 1);
    // _exit does not flush stdio, so without this the child's failure messages could be lost.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Failures recorded in the child do not reach this process; its exit code is the sole sign of
  // them.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SqlitePreferences, DefaultFolderFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied now, because the setenv calls below may invalidate the pointers getenv returned.
  // Afterwards the pointers serve only to tell whether a variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(SqlitePreferences::defaultDirectory(), "/data/xdg/wildpath");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative path does not count, so the result falls back to the folder under HOME, just as
  // when the variable is unset.
  EXPECT_EQ(SqlitePreferences::defaultDirectory(), "/home/player/.local/share/wildpath");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SqlitePreferences::defaultDirectory(), "/home/player/.local/share/wildpath");
  // The environment is shared by the whole process, so later tests need it back. If XDG_DATA_HOME
  // was not set before, the unsetenv above has already restored that.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
