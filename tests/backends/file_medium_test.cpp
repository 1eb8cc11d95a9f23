// The browser store's text in a folder (the browser build's command line): saved whole, read back,
// a damaged file moved aside byte for byte.
#include "backends/webstore/file_medium.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/store_scratch.h"
#include "backends/webstore/web_preferences.h"

using backends::FileMedium;
using backends::WebPreferences;
using namespace storetest;

namespace {

struct FolderStore {
  // Declared before the store because opening the store can already log a line, and members are
  // built in this order.
  std::vector<std::string> lines;
  WebPreferences store;
  explicit FolderStore(const fs::path& dir)
      : store(std::make_unique<FileMedium>(dir.string()), [this](std::string_view l) { lines.emplace_back(l); }) {}
};

TEST(FileMedium, SavesWholeTextsAndReadsThemBack) {
  TempDir dir;
  // The folder does not exist yet, so the store has to create it in order to save.
  const fs::path folder = dir.path / "not yet made";
  {
    FolderStore s(folder);
    EXPECT_TRUE(s.store.all().empty());
    s.store.setInt("Cash", 500);
    s.store.setInt("Level_Comp", 3);
    EXPECT_TRUE(s.store.persisted());
  }
  // The generation is 2 because each setInt() saved a whole text: Cash made the first, Level_Comp
  // the second. Opening the empty store did not count as a save.
  EXPECT_EQ(readFile(folder / "prefs.json"), R"({"format":1,"generation":2,"values":{"Cash":500,"Level_Comp":3}})");
  EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
  FolderStore again(folder);
  EXPECT_EQ(again.store.getInt("Level_Comp"), 3);
  EXPECT_TRUE(again.lines.empty());
}

TEST(FileMedium, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  // The text breaks off inside a key, so it cannot be parsed as JSON.
  writeFile(dir.path / "prefs.json", "{\"format\":1,\"gener");
  // The first aside name is already taken, so the damaged file must get number 2 and this older
  // one must keep its text.
  writeFile(dir.path / "prefs.json.damaged-1", "an older one");
  FolderStore s(dir.path);
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_NE(s.lines[0].find("prefs.json.damaged-2 and started a fresh store"), std::string::npos) << s.lines[0];
  EXPECT_EQ(readFile(dir.path / "prefs.json.damaged-2"), "{\"format\":1,\"gener");
  EXPECT_EQ(readFile(dir.path / "prefs.json.damaged-1"), "an older one");
  s.store.setInt("Cash", 1);
  EXPECT_TRUE(s.store.persisted());
  EXPECT_TRUE(fs::exists(dir.path / "prefs.json"));
}

}  // namespace
