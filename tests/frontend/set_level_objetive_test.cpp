/*
 * Checks two readers of the same stored entry: the objective panel, which turns it into texts, and
 * the level placer, which activates a level and moves the player. Both fixtures fill the
 * component's fields on an inactive object and activate it afterwards. For the panel, a selection
 * is stored at once and the texts are read after the next frame; for the placer, SetLevels() reads
 * the stored entry on each call. Entries outside the table are stored or logged but change nothing
 * on screen or in the scene.
 */
#include "frontend/set_level_objetive.h"

#include <gtest/gtest.h>

#include "frontend/set_level.h"
#include "platform/engine/script.h"
#include "state/prefs_keys.h"

namespace {

namespace keys = wildpath::keys;

class ObjectivePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* o = e.createObject("Objective");
    o->setActive(false);  // configure before creation, as scene data does
    panel = o->addComponent<wildpath::SetLevelObjetive>();
    panel->ObjTagTxt = sentence = label(o, "ObjTag");
    panel->headShotTxt = headShots = label(o, "HeadShot");
    panel->LevelCashTxt = cash = label(o, "Cash");
    panel->totalKillText = kills = label(o, "Kills");
    o->setActive(true);
  }
  engine::Text* label(engine::SceneObject* parent, const char* name) {
    auto* t = e.createObject(name, parent)->addComponent<engine::Text>();
    // A visible filler, so that the blank texts after the start prove that the panel overwrote it.
    t->text = "scene text";
    return t;
  }
  // Joins the four labels in the order sentence, kills, head shots, cash, so one comparison covers
  // a whole row.
  std::string shown() { return sentence->text + " | " + kills->text + " | " + headShots->text + " | " + cash->text; }

  engine::Engine e;
  wildpath::SetLevelObjetive* panel = nullptr;
  engine::Text *sentence = nullptr, *headShots = nullptr, *cash = nullptr, *kills = nullptr;
};

TEST_F(ObjectivePanelTest, StartsBlankThenShowsEntryZeroFromTheFirstFrame) {
  e.prefs().setInt(keys::LevelNum, 7);  // a stored entry does not choose the panel's first entry
  e.runStarts();
  // Each label holds a single space, not an empty string, and the separators add their own spaces.
  EXPECT_EQ(shown(), "  |   |   |  ");
  EXPECT_EQ(panel->ObjTag, " ");
  e.step(1.0f / 60.0f);
  EXPECT_EQ(shown(), "Clear the area in 30 Sec | 6 | 1 | 100");
  EXPECT_EQ(e.prefs().getInt(keys::LevelNum), 7);
}

TEST_F(ObjectivePanelTest, FreshInstallStoresEntryZero) {
  // There is no runStarts() here: a single frame is enough for the start and the first update.
  e.step(1.0f / 60.0f);
  // getInt() gives 0 for a missing key too, so the count is what proves that the entry was
  // written.
  EXPECT_EQ(e.prefs().all().count(keys::LevelNum), 1u);
  EXPECT_EQ(e.prefs().getInt(keys::LevelNum), 0);
}

TEST_F(ObjectivePanelTest, EachEntryShowsItsRow) {
  struct Case {
    int entry;
    const char* shown;
  };
  // The order matters. Entries 12 and -1 have no row and keep what entry 11 left on the panel, so
  // they must follow it directly.
  const Case cases[] = {
      {0, "Clear the area in 30 Sec | 6 | 1 | 100"},
      {3, "Clear the area in 60 Sec | 10 | 3 | 250"},
      {9, "Clear the area in 60 Sec | 11 | 5 | 550"},
      {10, "Clear the area in 150 Sec | 17 | 6 | 600"},
      {11, "Clear the area in 120 Sec | 17 | 6 | 1000"},
      // Past the table: stored, but the panel keeps the previous numbers.
      {12, "Clear the area in 120 Sec | 17 | 6 | 1000"},
      {-1, "Clear the area in 120 Sec | 17 | 6 | 1000"},
  };
  e.runStarts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    panel->BtnLevelSelection(c.entry);
    EXPECT_EQ(e.prefs().getInt(keys::LevelNum), c.entry);
    e.step(1.0f / 60.0f);
    EXPECT_EQ(shown(), c.shown);
  }
  EXPECT_EQ(e.prefs().getInt(keys::LevelNumber), 0) << "choosing an entry launches nothing";
}

TEST_F(ObjectivePanelTest, FractionalTimePrintsPlainly) {
  e.runStarts();
  // Entry 40 has no row in the table, so no row supplies a time and the values set by hand below
  // are the ones printed.
  panel->BtnLevelSelection(40);
  panel->gameTime = 42.5f;
  panel->SetObjective();
  EXPECT_EQ(panel->ObjTag, "Clear the area in 42.5 Sec");
  // Default stream formatting would print this as 1e+07; the sentence needs plain digits.
  panel->gameTime = 1.0e7f;
  panel->SetObjective();
  EXPECT_EQ(panel->ObjTag, "Clear the area in 10000000 Sec");
}

// Sets up twelve inactive levels with a start marker each. The same index in Levels and
// PlayerPosition belongs to one entry.
class LevelPlacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* o = e.createObject("SetLevel");
    o->setActive(false);
    placer = o->addComponent<wildpath::SetLevel>();
    placer->Player = player = e.createObject("Player");
    for (int i = 0; i < 12; ++i) {
      auto* level = e.createObject("Level" + std::to_string(i));
      level->setActive(false);
      auto* marker = e.createObject("Start" + std::to_string(i));
      // The x coordinate is ten times the index, so the player's position tells which marker was
      // used: entry 11 gives 110.
      marker->transform().setPosition(engine::Vec3(10.0f * static_cast<float>(i), 1.0f, -2.0f));
      placer->Levels.push_back(level);
      placer->PlayerPosition.push_back(marker);
    }
    // Markers lie at x from 0 to 110, so a player still at this point was not moved.
    player->transform().setPosition(engine::Vec3(-5.0f));
    o->setActive(true);
  }
  int activeLevels() {
    int n = 0;
    for (auto* l : placer->Levels) n += l->activeSelf() ? 1 : 0;
    return n;
  }

  engine::Engine e;
  wildpath::SetLevel* placer = nullptr;
  engine::SceneObject* player = nullptr;
};

TEST_F(LevelPlacerTest, PlacesThePlayerAtTheStoredEntry) {
  e.prefs().setInt(keys::LevelNum, 11);
  e.runStarts();
  EXPECT_EQ(placer->cur_level, 11);
  // The start has only read the entry into cur_level; placing the player is a separate call.
  placer->SetLevels();
  EXPECT_TRUE(placer->Levels[11]->activeSelf());
  EXPECT_EQ(activeLevels(), 1);
  EXPECT_EQ(player->transform().position(), engine::Vec3(110.0f, 1.0f, -2.0f));
  EXPECT_EQ(e.log().lines().back(), "Level Number11");

  e.prefs().setInt(keys::LevelNum, 0);  // missing reads as entry 0 too
  placer->SetLevels();
  EXPECT_TRUE(placer->Levels[0]->activeSelf());
  // Level 11 from the first call stays active beside level 0, hence two.
  EXPECT_EQ(activeLevels(), 2) << "other levels are not deactivated";
  EXPECT_EQ(player->transform().position(), engine::Vec3(0.0f, 1.0f, -2.0f));
}

TEST_F(LevelPlacerTest, EntriesOutsideTheTableOrTheListsMoveNothing) {
  // Only Levels is shortened; PlayerPosition keeps twelve markers. Entry 7 is therefore in the
  // table and has a marker but no level, and even then the player must not move.
  placer->Levels.resize(5);
  for (int k : {12, -1, 7}) {
    SCOPED_TRACE(k);
    e.prefs().setInt(keys::LevelNum, k);
    placer->SetLevels();
    EXPECT_EQ(activeLevels(), 0);
    EXPECT_EQ(player->transform().position(), engine::Vec3(-5.0f));
    // The entry is logged even when it is refused.
    EXPECT_EQ(e.log().lines().back(), "Level Number" + std::to_string(k));
  }
}

}  // namespace
