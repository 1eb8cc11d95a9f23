// The browser store's logic over a fake browser: saves to both copies, the newest generation at
// start, bad texts moved aside, refused saves retried with one notice, transactions, a second tab.
#include "backends/webstore/web_preferences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backends/fake_store_medium.h"
#include "backends/script_player.h"
#include "backends/webstore/store_text.h"
#include "state/prefs_keys.h"

using backends::decodeStoreText;
using backends::encodeStoreText;
using backends::StoreMedium;
using backends::WebPreferences;
using namespace storetest;
namespace keys = wildpath::keys;

namespace {

using State = std::map<std::string, int>;

backends::StoreText decoded(const std::optional<std::string>& text) {
  EXPECT_TRUE(text.has_value());
  const auto d = decodeStoreText(text.value_or(""));
  EXPECT_EQ(d.verdict, backends::DecodedStoreText::Verdict::Good) << d.reason;
  return d.store;
}

std::string textOf(long long generation, const State& values) {
  return encodeStoreText({generation, {values.begin(), values.end()}});
}

// The career's every action lands as saves of whole states only: a win or a purchase is never
// half saved, and after each action both copies hold what the game holds, one generation on.
TEST(WebPreferences, EverySaveOfACareerIsAWholeStateInBothCopies) {
  const State start{{keys::Cash, 500}, {keys::LevelComp, 2}, {keys::FirstPlay, 1}};
  constexpr int kActions = 60;
  const std::vector<State> expected = expectedStates(start, kActions);
  FakeStorage browser;
  browser.local().text = browser.indexed().text = textOf(1, start);
  {
    Page page(browser);
    Career career(page.store);
    long long generation = 1;
    for (int i = 0; i < kActions; ++i) {
      SCOPED_TRACE("action " + std::to_string(i));
      const size_t before = browser.local().saved.size();
      career.act(i);
      for (size_t s = before; s < browser.local().saved.size(); ++s) {
        const auto text = decoded(browser.local().saved[s]);
        EXPECT_EQ(text.generation, ++generation);
        EXPECT_EQ(State(text.values.begin(), text.values.end()), expected[i + 1]);
      }
      EXPECT_EQ(browser.indexed().saved, browser.local().saved);
      EXPECT_EQ(page.store.all(), expected[i + 1]);
    }
    EXPECT_GT(browser.local().saved.size(), size_t{kActions / 2}) << "the career saved as it went";
    EXPECT_TRUE(page.store.persisted());
    EXPECT_TRUE(page.lines.empty());
  }
  // The next page reads it back from either copy alone.
  for (int lost : {0, 1}) {
    FakeStorage one = browser;
    one.copies[lost].text.reset();
    Page page(one);
    EXPECT_EQ(page.store.all(), expected[kActions]);
    EXPECT_TRUE(page.lines.empty());
  }
}

// At start the readable copy with the newest generation wins; a bad copy is moved aside whole,
// with one line naming the copy, what is wrong and where it went.
TEST(WebPreferences, NewestGoodCopyWinsAndBadOnesAreMovedAside) {
  const std::string damaged = R"({"format":1,"generation":99,"values":{"Cash":)";
  const std::string newer = R"({"format":7,"generation":120,"values":{"Cash":"lots"}})";
  struct Case {
    const char* what;
    std::optional<std::string> local, indexed;
    State expect;
    long long nextGeneration;
    std::vector<std::string> lines;  // parts of the log lines, one entry a line
    std::vector<std::string> notices = {};
  } cases[] = {
      {"fresh", std::nullopt, std::nullopt, {}, 1, {}},
      {"IndexedDB newer", textOf(5, {{"Cash", 5}}), textOf(6, {{"Cash", 6}}), {{"Cash", 6}}, 7, {}},
      {"localStorage newer", textOf(8, {{"Cash", 8}}), textOf(6, {{"Cash", 6}}), {{"Cash", 8}}, 9, {}},
      {"only IndexedDB", std::nullopt, textOf(3, {{"Cash", 3}}), {{"Cash", 3}}, 4, {}},
      {"localStorage damaged",
       damaged,
       textOf(3, {{"Cash", 3}}),
       {{"Cash", 3}},
       4,
       {"the localStorage copy is cut short after 45 bytes; moved it to localStorage.damaged-1 and started from the "
        "IndexedDB copy (generation 3)"}},
      {"IndexedDB from a newer game",
       textOf(2, {{"Cash", 2}}),
       newer,
       {{"Cash", 2}},
       3,
       {"the IndexedDB copy has format 7, newer than this game's 1; moved it to IndexedDB.newer-1 and started from "
        "the localStorage copy"}},
      {"both bad",
       damaged,
       "garbage",
       {},
       1,
       {"localStorage copy is cut short after 45 bytes; moved it to localStorage.damaged-1 and started a fresh store",
        "IndexedDB copy is not JSON (at byte 1); moved it to IndexedDB.damaged-1 and started a fresh store"},
       {"Your saved progress could not be read; it was kept aside as localStorage.damaged-1 and "
        "IndexedDB.damaged-1."}},
      {"the only copy from a newer game",
       newer,
       std::nullopt,
       {},
       1,
       {"the localStorage copy has format 7, newer than this game's 1; moved it to localStorage.newer-1 and started a "
        "fresh store"},
       {"Your saved progress is from a newer version of Wildpath; it was kept aside as localStorage.newer-1."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeStorage browser;
    browser.local().text = c.local;
    browser.indexed().text = c.indexed;
    Page page(browser);
    EXPECT_EQ(page.store.all(), c.expect);
    ASSERT_EQ(page.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_NE(page.lines[i].find(c.lines[i]), std::string::npos) << page.lines[i];
    // Never deleted: what was moved aside is there byte for byte.
    for (auto [copy, text] : {std::pair{&browser.local(), c.local}, std::pair{&browser.indexed(), c.indexed}})
      for (const auto& [name, kept] : copy->aside) EXPECT_EQ(kept, text) << name;
    EXPECT_EQ(browser.notices, c.notices) << "the player hears of it only when their progress is gone";

    page.store.setInt("Music", 1);
    for (auto* copy : {&browser.local(), &browser.indexed()}) {
      const auto text = decoded(copy->text);
      EXPECT_EQ(text.generation, c.nextGeneration) << "one past the newest good copy";
      EXPECT_EQ(text.values.at("Music"), 1);
    }
  }

  // Another bad text later lands beside the first one, not over it.
  FakeStorage browser;
  browser.local().aside["localStorage.damaged-1"] = "the first";
  browser.local().text = "the second";
  Page page(browser);
  EXPECT_EQ(browser.local().aside["localStorage.damaged-1"], "the first");
  EXPECT_EQ(browser.local().aside["localStorage.damaged-2"], "the second");
}

TEST(WebPreferences, BadCopyThatCannotBeMovedAsideIsLeftAloneForTheRun) {
  FakeStorage browser;
  browser.local().text = "{not json";
  browser.local().refuseAside = true;
  browser.indexed().text = textOf(4, {{"Cash", 4}});
  Page page(browser);
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_NE(page.lines[0].find("cannot be moved aside"), std::string::npos) << page.lines[0];
  page.store.setInt("Cash", 40);
  EXPECT_EQ(browser.local().text, "{not json") << "the only copy of that text is never written over";
  EXPECT_EQ(decoded(browser.indexed().text).values.at("Cash"), 40);
  EXPECT_TRUE(page.store.persisted());
  EXPECT_TRUE(browser.notices.empty());
}

// Storage full or blocked: the values stay in memory, every save tries again, one log line per
// refusing copy and, only while no copy keeps progress, one notice for the whole run.
TEST(WebPreferences, RefusedSavesStayInMemoryAndAreRetriedWithOneNotice) {
  struct Case {
    const char* what;
    bool refuseLocal, refuseIndexed;
    bool notice;
  } cases[] = {
      {"both refuse", true, true, true},
      {"localStorage refuses", true, false, false},
      {"IndexedDB refuses", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeStorage browser;
    browser.local().text = browser.indexed().text = textOf(10, {{"Cash", 100}});
    Page page(browser);
    browser.local().refuseSaves = c.refuseLocal;
    browser.indexed().refuseSaves = c.refuseIndexed;
    for (int cash = 101; cash <= 105; ++cash) page.store.setInt("Cash", cash);
    {
      engine::PreferencesTransaction t(page.store);
      page.store.setInt("Level_Comp", 3);
    }
    EXPECT_EQ(page.store.getInt("Cash"), 105);
    EXPECT_EQ(page.store.persisted(), !c.notice);
    ASSERT_EQ(page.lines.size(), 1u) << "one line for the whole outage";
    EXPECT_NE(page.lines[0].find("refused a save"), std::string::npos) << page.lines[0];
    EXPECT_EQ(browser.notices,
              c.notice ? std::vector<std::string>{WebPreferences::kRefusedNotice} : std::vector<std::string>{});

    // Room again: an empty transaction's commit carries everything waiting.
    browser.local().refuseSaves = browser.indexed().refuseSaves = false;
    page.store.beginTransaction();
    page.store.commitTransaction();
    const State now{{"Cash", 105}, {"Level_Comp", 3}};
    for (auto* copy : {&browser.local(), &browser.indexed()}) {
      const auto text = decoded(copy->text);
      EXPECT_EQ(State(text.values.begin(), text.values.end()), now);
      EXPECT_EQ(text.generation, 17) << "each attempt counted a generation";
    }
    EXPECT_TRUE(page.store.persisted());
    browser.local().refuseSaves = browser.indexed().refuseSaves = true;
    page.store.setInt("Cash", 1);
    EXPECT_LE(browser.notices.size(), 1u) << "one notice for the run";
    EXPECT_EQ(page.lines.size(), c.notice ? 1u : 2u) << "a line only for a copy that had not refused yet";
  }
}

TEST(WebPreferences, NestedTransactionSavesOnceAtTheOutermostCommit) {
  FakeStorage browser;
  Page page(browser);
  page.store.beginTransaction();
  page.store.beginTransaction();
  page.store.setInt("Cash", 650);
  page.store.setInt("Level_Comp", 3);
  page.store.commitTransaction();
  EXPECT_EQ(page.store.getInt("Cash"), 650) << "seen at once by this page";
  EXPECT_TRUE(browser.local().saved.empty()) << "the inner commit saves nothing";
  page.store.commitTransaction();
  page.store.commitTransaction();  // unbalanced: ignored
  ASSERT_EQ(browser.local().saved.size(), 1u);
  EXPECT_EQ(decoded(browser.local().text).values.at("Level_Comp"), 3);
  {
    // A page that goes with a transaction open still saves it.
    Page other(browser);
    other.store.beginTransaction();
    other.store.setInt("Cash", 700);
  }
  EXPECT_EQ(browser.local().saved.size(), 2u);
  EXPECT_EQ(decoded(browser.indexed().text).values.at("Cash"), 700);
}

// A page that may not write reads the store, keeps its own writes in memory, touches no copy,
// not even a bad one, and says why once.
TEST(WebPreferences, PageThatMayNotWriteReadsAndWritesNothing) {
  struct Case {
    StoreMedium::Access access;
    const char* notice;
  } cases[] = {
      {StoreMedium::Access::OtherTab, WebPreferences::kOtherTabNotice},
      {StoreMedium::Access::NotLoaded, WebPreferences::kNotLoadedNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    FakeStorage browser;
    browser.local().text = textOf(9, {{"Cash", 900}, {"Level_Comp", 5}});
    browser.indexed().text = "damaged";
    browser.access = c.access;
    const FakeStorage before = browser;
    Page page(browser);
    EXPECT_EQ(page.store.getInt("Cash"), 900);
    page.store.setInt("Cash", 1);
    {
      engine::PreferencesTransaction t(page.store);
      page.store.setInt("Level_Comp", 6);
    }
    EXPECT_EQ(page.store.getInt("Cash"), 1);
    EXPECT_FALSE(page.store.persisted());
    for (size_t i = 0; i < browser.copies.size(); ++i) {
      EXPECT_EQ(browser.copies[i].text, before.copies[i].text);
      EXPECT_TRUE(browser.copies[i].aside.empty());
      EXPECT_TRUE(browser.copies[i].saved.empty());
    }
    EXPECT_EQ(browser.notices, std::vector<std::string>{c.notice});
    ASSERT_EQ(page.lines.size(), 2u) << "the bad copy and the reason this page writes nothing";
    EXPECT_NE(page.lines[0].find("left it in place"), std::string::npos) << page.lines[0];
  }
}

}  // namespace
