// The game over a store file it cannot use: a damaged file, or one from a newer version of the
// game. The run starts as a fresh install, the log says where the old file went, and the old file
// is kept as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver.h"
#include "backends/sqlite/sqlite_preferences.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreFaultsDrive, UnusableStoreFileStartsAFreshInstallAndIsKept) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* aside;
    const char* notice;
  };
  // A store of a later version of the game: its own format number, values this game cannot know.
  std::string newer;
  {
    std::string tmpl = (fs::temp_directory_path() / "wildpath-newer-XXXXXX").string();
    fs::path dir = ::mkdtemp(tmpl.data());
    {
      backends::SqlitePreferences s(dir.string());
      s.setInt("Cash", 99999);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    newer = readFile(dir / "prefs.db");
    fs::remove_all(dir);
  }
  using backends::SqlitePreferences;
  const Case cases[] = {
      {"garbage", std::string(5000, '\x5a'), "prefs.db.corrupt-1", SqlitePreferences::kUnreadableNotice},
      {"truncated header", std::string("SQLite format 3\0\x10\0", 18), "prefs.db.corrupt-1",
       SqlitePreferences::kUnreadableNotice},
      {"a newer version's store", newer, "prefs.db.newer-1", SqlitePreferences::kNewerNotice},
  };
  // The main menu's line of the notice: its text, or null while it is hidden.
  auto noticeShown = [](wildpath::Driver& d) -> nlohmann::json {
    if (d.execute("active Canvas/MainMenu/StoreNotice").text != "true") return nullptr;
    return nlohmann::json::parse(d.execute("text Canvas/MainMenu/StoreNotice").text);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string tmpl = (fs::temp_directory_path() / "wildpath-drive-XXXXXX").string();
    const fs::path dir = ::mkdtemp(tmpl.data());
    { std::ofstream(dir / "prefs.db", std::ios::binary) << c.bytes; }
    {
      wildpath::DriveOptions o;
      o.dataDir = dir.string();
      wildpath::Driver d(o);
      ASSERT_TRUE(d.execute("load MainMenuLive").ok);
      EXPECT_EQ(d.execute("prefs get Cash").text, "500") << "a fresh install's first-run cash";
      const auto log = nlohmann::json::parse(d.execute("log").text);
      int moved = 0;
      for (const auto& line : log)
        if (line.get<std::string>().find("moved it to " + (dir / c.aside).string()) != std::string::npos) ++moved;
      EXPECT_EQ(moved, 1) << log.dump();
      // The player is told in the menu, once in the run.
      ASSERT_TRUE(d.execute("step 1").ok);
      EXPECT_EQ(noticeShown(d), c.notice + (dir / c.aside).string() + ".");
      ASSERT_TRUE(d.execute("load MainMenuLive").ok);
      ASSERT_TRUE(d.execute("step 1").ok);
      EXPECT_EQ(noticeShown(d), nullptr);
    }
    EXPECT_EQ(readFile(dir / c.aside), c.bytes);
    wildpath::DriveOptions o;
    o.dataDir = dir.string();
    wildpath::Driver again(o);
    EXPECT_EQ(again.execute("prefs get Cash").text, "500") << "the fresh store kept the run's values";
    ASSERT_TRUE(again.execute("load MainMenuLive").ok);
    ASSERT_TRUE(again.execute("step 1").ok);
    EXPECT_EQ(noticeShown(again), nullptr) << "a store read whole says nothing";
    fs::remove_all(dir);
  }
}

}  // namespace
