// The store under a full disk, a read-only folder and damaged files, with the real scripts on top:
// the game goes on with its values for the run, one log line says what happened, and the file on
// disk is never corrupted, never deleted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "backends/script_player.h"
#include "backends/sqlite/sqlite_preferences.h"
#include "backends/store_scratch.h"
#include "frontend/menu_fixture.h"
#include "mission/mission_fixture.h"
#include "state/prefs_keys.h"

namespace fs = std::filesystem;
namespace keys = wildpath::keys;
using namespace storetest;

namespace {

using State = std::map<std::string, int>;

// A win and a purchase through the real scripts, on small copies of a level and the store panel.
class Player : public ScriptPlayer {
 public:
  explicit Player(engine::Preferences& prefs) : ScriptPlayer(prefs, {"0", "300"}) {}

  void winHighestLevel() {
    e.prefs().setInt(keys::LevelNumber, e.prefs().getInt(keys::LevelComp) - 1);
    winLevel();
  }
  void buyRifleOne() {
    openStore();
    store->BtnController("Next");
    store->BtnController("Buy");
    store->YNButton("Yes");
  }
};

const State kStart{{keys::Cash, 500}, {keys::LevelComp, 2}, {keys::FirstPlay, 1}};

void seedStore(const fs::path& dir) {
  backends::SqlitePreferences s(dir.string());
  engine::PreferencesTransaction t(s);
  for (const auto& [k, v] : kStart) s.setInt(k, v);
}

// The state after a win of level 1 and the purchase of rifle 1, played in memory.
State afterWinAndPurchase() {
  engine::MemoryPreferences prefs;
  for (const auto& [k, v] : kStart) prefs.setInt(k, v);
  Player p(prefs);
  p.winHighestLevel();
  p.buyRifleOne();
  return prefs.all();
}

TEST(StoreFaults, FullDiskOrReadOnlyFolderMidGameKeepsTheRunGoingAndTheFileWhole) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&dir)> refuse, allow;
  } faults[] = {
      {"full disk",
       [](const fs::path&) {
         ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
         rlimit none{0, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &none);
       },
       [](const fs::path&) {
         rlimit any{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &any);
       }},
      {"read-only folder",
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_all); }},
  };
  const State played = afterWinAndPurchase();
  ASSERT_EQ(played.at(keys::buyGun(1)), 1);
  ASSERT_EQ(played.at(keys::LevelComp), 3);
  for (const Case& c : faults) {
    for (bool spaceComesBack : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (spaceComesBack ? ", then writable again" : ", until the game quits"));
      TempDir dir;
      seedStore(dir.path);
      const std::string before = readFile(dir.db());
      fs::permissions(dir.path, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
      const int status = inChildWithoutRoot(dir.path, [&] {
        std::vector<std::string> lines;
        backends::SqlitePreferences store(dir.path.string(), [&](std::string_view l) { lines.emplace_back(l); });
        Player player(store);
        c.refuse(dir.path);
        player.winHighestLevel();
        player.buyRifleOne();
        // The game goes on: what it wrote is what it reads for the rest of the run.
        EXPECT_EQ(store.all(), played);
        EXPECT_FALSE(store.persisted());
        ASSERT_EQ(lines.size(), 1u) << "one line for the whole outage";
        EXPECT_NE(lines[0].find("cannot write"), std::string::npos) << lines[0];
        if (spaceComesBack) {
          c.allow(dir.path);
          store.setInt(keys::Music, 1);  // the next write carries every waiting value with it
          EXPECT_TRUE(store.persisted());
        }
      });
      if (status == kUnreachable) GTEST_SKIP() << "the temporary folder is out of reach without root";
      ASSERT_EQ(status, 0);
      std::vector<std::string> lines;
      backends::SqlitePreferences reopened(dir.path.string(), [&](std::string_view l) { lines.emplace_back(l); });
      EXPECT_TRUE(lines.empty()) << lines.front();
      if (spaceComesBack) {
        State withMusic = played;
        withMusic[keys::Music] = 1;
        EXPECT_EQ(reopened.all(), withMusic);
      } else {
        // The outage's values are gone with the run; the file is as it was before it.
        EXPECT_EQ(reopened.all(), kStart);
        EXPECT_EQ(readFile(dir.db()), before);
      }
    }
  }
}

// Every truncation and many single flipped bytes of a real store: opening never crashes, and a
// file it cannot use is kept byte for byte beside a fresh store, with one line that says where.
TEST(StoreFaults, DamagedFileOfAnyLengthOrByteIsReadOrMovedAsideWhole) {
  TempDir source;
  seedStore(source.path);
  {
    backends::SqlitePreferences s(source.path.string());
    Player p(s);
    p.winHighestLevel();
    p.buyRifleOne();
    for (int i = 0; i < 300; ++i) s.setInt("a key long enough to fill pages " + std::to_string(i), i);
  }
  const std::string good = readFile(source.db());
  ASSERT_GT(good.size(), 8192u);

  std::vector<std::pair<std::string, std::string>> damaged;
  for (size_t len :
       {size_t{1}, size_t{15}, size_t{99}, size_t{100}, size_t{512}, size_t{4095}, size_t{4096}, good.size() / 2,
        good.size() - 4096, good.size() - 4, good.size() - 3, good.size() - 2, good.size() - 1})
    damaged.emplace_back("cut to " + std::to_string(len), good.substr(0, len));
  engine::Random random(7);
  for (int i = 0; i < 48; ++i) {
    // The header and the first pages hold the schema and the root pages; flip bytes there and anywhere.
    const size_t at = i < 24 ? static_cast<size_t>(random.range(0, 200))
                             : static_cast<size_t>(random.range(0, static_cast<int>(good.size())));
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.range(0, 8)));
    damaged.emplace_back("byte " + std::to_string(at) + " flipped", bytes);
  }

  int movedAside = 0, read = 0;
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    TempDir dir;
    writeFile(dir.db(), bytes);
    {
      std::vector<std::string> lines;
      backends::SqlitePreferences store(dir.path.string(), [&](std::string_view l) { lines.emplace_back(l); });
      ASSERT_LE(lines.size(), 1u);
      if (lines.size() == 1) {
        ++movedAside;
        EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
        EXPECT_EQ(readFile(dir.path / "prefs.db.corrupt-1"), bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(store.all().empty());
      } else {
        // A flip in a value, or in unused space: SQLite cannot tell, the store reads on. A file cut
        // short is never read: its missing end would read as zeros.
        EXPECT_EQ(what.rfind("cut", 0), std::string::npos) << "read " << store.all().size() << " keys";
        ++read;
      }
      store.setInt(keys::Cash, 1234);
      EXPECT_TRUE(store.persisted());
    }
    backends::SqlitePreferences again(dir.path.string());
    EXPECT_EQ(again.getInt(keys::Cash), 1234) << "the store it goes on with takes writes";
  }
  EXPECT_GT(movedAside, 0);
  std::printf("[ figures  ] %zu damaged files: %d moved aside, %d read\n", damaged.size(), movedAside, read);
}

}  // namespace
