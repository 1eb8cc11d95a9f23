/*
 * Exercises the readers of the JSON data files twice over: on the shipped files, whose contents
 * must load and fit together, and on texts with one deliberate fault, whose error must name the
 * file and the place. Most faulty texts are made by parsing a shipped file, changing one field in
 * a fresh copy and dumping it back to a string for the parser. `errorOf` turns the outcome into a
 * string, so a case is a text and the message it must contain. The last two tests leave the
 * parsers: one loads a scene over a broken folder, the other checks how the data folder is chosen.
 */
#include "content/data_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/catalog.h"
#include "content/level_data.h"
#include "platform/engine/script.h"

namespace wildpath::content {
namespace {

// Runs `f` and returns the text of the `DataError` it throws, or an empty string when it throws
// nothing. An exception of another type is not caught here, so it fails the calling test instead
// of passing for a refusal.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(LevelData, ShippedFilesHoldTenLevelsAndAStoreWithRifleZeroFree) {
  auto levels = loadLevels();
  ASSERT_EQ(levels.size(), 10u);
  for (const auto& l : levels) EXPECT_GE(l.route.size(), 7u) << l.name;
  auto rifles = loadRifles();
  // Fatal, unlike the checks around it, because the next line indexes the first rifle.
  ASSERT_GE(rifles.size(), 5u);
  EXPECT_EQ(rifles[0].price, 0);
}

TEST(LevelData, FaultsNameTheFileAndThePlace) {
  struct Case {
    // A `std::string` and not a `const char*`, so that a case can hold a NUL byte; that case
    // passes its length because construction from a plain literal stops at the first NUL. Its
    // second line is a space, a bracket and then the NUL, which gives the expected place 2:3.
    std::string text;
    const char* expected;
  } cases[] = {
      {"{\"levels\": [\n  {\"number\": 1,,}\n]}", "levels.json:2:"},
      {"{\"levels\": 3}", "levels.json: /levels: expected an array"},
      {"{\"levels\": []}", "expected ten levels"},
      {"{}", "levels.json: /: missing \"levels\""},
      {std::string("{\"levels\":\n [\0]}", 15), "levels.json:2:3: a NUL byte, which JSON text never holds"},
      // The parser would keep the last of two alike keys without a word.
      {"{\"levels\": [\n  {\"number\": 1, \"number\": 2}\n]}",
       "levels.json: /levels/0/number: the key \"number\" is given twice"},
      {"{\"levels\": [], \"a\": {\"b\": [1, [], {}, {\"c\": 1, \"d\": {}, \"c\": 2}]}}",
       "levels.json: /a/b/3/c: the key \"c\" is given twice"},
      {"{\"levels\": [], \"levels\": []}", "levels.json: /levels: the key \"levels\" is given twice"},
  };
  for (const auto& c : cases) {
    std::string message = errorOf([&] { parseLevels(c.text, "levels.json"); });
    // The expected text may sit anywhere in the message, so a case can quote only the part that
    // matters to it.
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " gave: " << message;
  }
  // A real file with one short route: the message points at that level's route.
  auto text = [] {
    std::ifstream in(assetDir() + "/levels.json");
    // The empty braces stand for the end-of-stream iterator. If the file could not be opened, the
    // result is an empty string and the `parse` below throws.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  nlohmann::json j = nlohmann::json::parse(text);
  // Two waypoints where seven are needed. Paths in messages count from zero, so index 3 here
  // appears as `/levels/3`.
  j["levels"][3]["route"] = nlohmann::json::array({{1, 1}, {2, 2}});
  std::string message = errorOf([&] { parseLevels(j.dump(), "levels.json"); });
  EXPECT_NE(message.find("/levels/3/route: a route needs at least seven waypoints"), std::string::npos) << message;
  // Starts again from the shipped text. With the short route still in place there would be two
  // faults, and the message could be about the earlier one.
  j = nlohmann::json::parse(text);
  j["levels"][0]["animals"][0]["species"] = "Unicorn";
  message = errorOf([&] { parseLevels(j.dump(), "levels.json"); });
  EXPECT_NE(message.find("/levels/0/animals/0/species: unknown species \"Unicorn\""), std::string::npos) << message;
  j = nlohmann::json::parse(text);
  j["levels"][2]["terrain"]["light"] = "midnight";
  message = errorOf([&] { parseLevels(j.dump(), "levels.json"); });
  EXPECT_NE(message.find("/levels/2/terrain/light: unknown light \"midnight\""), std::string::npos) << message;
}

// The hours of the day are data: a level names one of the file's daylights, and a daylight that
// cannot be drawn, or a second of one name, is refused naming its place.
TEST(LevelData, DaylightsAreNamedFieldsCheckedLikeTheLevels) {
  const std::vector<engine::Daylight> daylights = loadDaylights();
  // `daylightNamed` throws for a name the table lacks, so a shipped level with an unlisted light
  // fails here by exception rather than by a mismatch of names.
  for (const LevelData& l : loadLevels()) EXPECT_EQ(daylightNamed(daylights, l.terrain.light).name, l.terrain.light);
  EXPECT_TRUE(daylightNamed(daylights, "snow").snow);
  EXPECT_NE(errorOf([&] { daylightNamed(daylights, "midnight"); }).find("daylights.json: no daylight \"midnight\""),
            std::string::npos);

  // A complete, valid daylight. The cases below each spoil one thing in it, so the expected fault
  // is the only one present.
  const nlohmann::json good = {{"name", "dawn"},
                               {"sunElevation", 14},
                               {"sunBearing", 80},
                               {"sunColor", {1, 0.7, 0.5}},
                               {"groundColor", {0.3, 0.2, 0.2}},
                               {"skyTint", {1, 0.9, 0.8}},
                               {"cloudCover", 0.25},
                               {"fogScale", 1.4},
                               {"snow", false}};
  // Returns the text of a one-entry table: `good` with `key` set to `value`, or with `key` removed
  // when the value is null. The entry is the first in its array, hence the `/daylights/0` in the
  // expected paths.
  auto with = [&](const char* key, const nlohmann::json& value) {
    nlohmann::json d = good;
    if (value.is_null())
      d.erase(key);
    else
      d[key] = value;
    return nlohmann::json{{"daylights", {d}}}.dump();
  };
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {nlohmann::json{{"daylights", {good, good}}}.dump(), "/daylights/1/name: a second daylight named \"dawn\""},
      {with("sunElevation", 91), "/daylights/0/sunElevation:"},
      {with("sunColor", {1, 1}), "/daylights/0/sunColor: expected [x, y, z]"},
      {with("skyTint", {1, -0.5, 1}), "/daylights/0/skyTint/1: a colour's channel is from 0 to 4"},
      {with("fogScale", nullptr), "/daylights/0: missing \"fogScale\""},
      {with("name", ""), "/daylights/0/name: a daylight's name has 1 to"},
      {"{\"daylights\": []}", "/daylights: expected at least one daylight"},
      {"{\"daylights\": [], \"daylights\": []}", "the key \"daylights\" is given twice"},
  };
  for (const auto& c : cases) {
    std::string message = errorOf([&] { parseDaylights(c.text, "daylights.json"); });
    // `rfind` with position 0 can match only at the very start, so this demands that the message
    // begins with the file's name.
    EXPECT_EQ(message.rfind("daylights.json:", 0), 0u) << c.text << " gave: " << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " gave: " << message;
  }
  // An extra `about` field does not stop a daylight from loading.
  EXPECT_EQ(errorOf([&] { parseDaylights(with("about", "a note"), "daylights.json"); }), "");

  // A level may name only a daylight the table holds, and the error lists them.
  std::ifstream in(assetDir() + "/levels.json");
  const std::string levels{std::istreambuf_iterator<char>(in), {}};
  // Erasing `about`, which `good` never had, changes nothing, so this is simply the text of the
  // valid table. It holds `dawn` alone, so a shipped level set at noon is refused, and the
  // parentheses in the message list the one name available.
  const std::string message =
      errorOf([&] { parseLevels(levels, "levels.json", parseDaylights(with("about", nullptr), "d")); });
  EXPECT_NE(message.find("terrain/light: unknown light \"noon\" (dawn)"), std::string::npos) << message;
}

// The species' bodies are data too: every species a level may name is given once, with every field.
TEST(LevelData, SpeciesAreNamedFieldsEachGivenOnce) {
  const SpeciesData shipped = loadSpecies();
  // Both counts are fatal checks because the lines below index into the two lists.
  ASSERT_EQ(shipped.animals.size(), 8u);
  ASSERT_EQ(shipped.birds.size(), 5u);
  EXPECT_EQ(shipped.animals[1].species, "Bear");
  EXPECT_EQ(shipped.animals[1].call, "roar");
  // An empty call is a legal value. Leaving the field out is not, as the case that erases
  // `/animals/2/call` shows.
  EXPECT_EQ(shipped.animals[0].call, "");
  EXPECT_EQ(shipped.birds[2].fly, "swim");

  std::ifstream in(assetDir() + "/bodies.json");
  const nlohmann::json good = nlohmann::json::parse(in);
  // The shipped file with one change: `at` is a JSON pointer, and null erases the field.
  auto with = [&](const char* at, const nlohmann::json& value) {
    nlohmann::json j = good;
    const nlohmann::json::json_pointer p(at);
    // The parent is needed because erasing is done on the container. For `/birds/4` the parent is
    // the `birds` array and the last part is "4", which must become a number to erase by index;
    // for `/animals/2/call` the parent is an object and the last part is the key itself.
    nlohmann::json& parent = j[p.parent_pointer()];
    if (value.is_null() && parent.is_array())
      parent.erase(std::stoul(p.back()));
    else if (value.is_null())
      parent.erase(p.back());
    else
      j[p] = value;
    return j.dump();
  };
  nlohmann::json twice = good;
  // Overwriting entry 3 also drops the species it held, so this text has both a duplicate and a
  // gap. The duplicate is the fault expected in the message.
  twice["animals"][3]["species"] = "Stag";
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {twice.dump(), "/animals/3/species: a second entry for \"Stag\""},
      {with("/birds/4", nullptr), "/birds: missing species \"Crow\""},
      {with("/animals/0/species", "Unicorn"), "/animals/0/species: unknown species \"Unicorn\""},
      {with("/birds/0/species", "Stag"), "/birds/0/species: unknown species \"Stag\""},
      {with("/animals/2/walkSpeed", nullptr), "/animals/2: missing \"walkSpeed\""},
      {with("/animals/2/call", nullptr), "/animals/2: missing \"call\""},
      {with("/animals/0/length", 0), "/animals/0/length: expected a number from"},
      {with("/animals/0/headRadius", "big"), "/animals/0/headRadius: expected a number"},
      {with("/birds/1/speed", 51), "/birds/1/speed: expected a number from"},
      {with("/birds/1/idle", {"idle1", "idle2"}), "/birds/1/idle: expected three idle clips"},
      {with("/birds/1/idle/2", ""), "/birds/1/idle/2: a clip's name has 1 to 40 bytes"},
      {with("/birds/1/fly", std::string(41, 'f')), "/birds/1/fly: a clip's name has 1 to 40 bytes"},
      {"{\"animals\": [], \"animals\": [], \"birds\": []}", "the key \"animals\" is given twice"},
  };
  for (const auto& c : cases) {
    std::string message = errorOf([&] { parseSpecies(c.text, "bodies.json"); });
    EXPECT_EQ(message.rfind("bodies.json:", 0), 0u) << c.text << " gave: " << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.expected << " gave: " << message;
  }
}

// A river that cannot be laid names its level by number and name, and the field at fault.
TEST(LevelData, TheMigrationHuntIsASavannaOfItsOwnWithinTheLevelsLimits) {
  const MigrationData shipped = loadMigration();
  int crowd = 0;
  // The herd may be split over several entries, so the crowd is their sum.
  for (const auto& h : shipped.herd) crowd += h.count;
  EXPECT_EQ(crowd, 5000);
  EXPECT_EQ(shipped.level.terrain.palette, "savanna");
  EXPECT_GE(shipped.level.route.size(), 7u);
  // Kept as text as well as parsed, because the duplicate-key check at the end needs to edit the
  // raw characters.
  const std::string text = [] {
    std::ifstream in(assetDir() + "/migration.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const nlohmann::json base = nlohmann::json::parse(text);
  struct Case {
    // Changes the object under the file's `migration` key in place; the loop hands it a fresh copy
    // each time.
    std::function<void(nlohmann::json&)> edit;
    std::string expected;  // empty: it loads
  } cases[] = {
      {[](nlohmann::json& m) {
         // A single herd of 20,000 is accepted, while the case with 20,001 is refused.
         m["herd"] = {{{"species", "Wildebeest"}, {"count", 20000}}};
       },
       ""},
      {[](nlohmann::json& m) { m["herd"][0]["species"] = "Stag"; },
       "/migration/herd/0/species: unknown species \"Stag\" (Zebra or Wildebeest)"},
      {[](nlohmann::json& m) { m["herd"][0]["count"] = 20001; }, "/migration/herd/0/count"},
      {[](nlohmann::json& m) { m["herd"] = nlohmann::json::array(); }, "/migration/herd: a migration needs a herd"},
      // The crowd counts toward the level's 30,000 with its herds and flocks.
      {[](nlohmann::json& m) {
         // These herds take 29,995 of the 30,000 places, leaving five for the level's own animals.
         // The fault is therefore expected under `animals`, where the total passes the limit, and
         // not under `herd`.
         m["herd"] = {{{"species", "Zebra"}, {"count", 20000}}, {{"species", "Wildebeest"}, {"count", 9995}}};
       },
       "/migration/animals/"},
      {[](nlohmann::json& m) { m["to"] = m["from"]; }, "/migration/to: the crossing lies at least 50 metres"},
      {[](nlohmann::json& m) {
         // The negative first coordinate puts the point off the terrain.
         m["from"] = {-5, 10};
       },
       "/migration/from: the point lies outside the terrain"},
      {[](nlohmann::json& m) { m["targets"] = 500; },
       "/migration/targets: the hunt needs 500 kills but its level holds"},
      {[](nlohmann::json& m) { m.erase("seconds"); }, "/migration: missing \"seconds\""},
  };
  for (const Case& c : cases) {
    // Copied for each case, so one edit never reaches the next.
    nlohmann::json j = base;
    c.edit(j["migration"]);
    const std::string message = errorOf([&] { parseMigration(j.dump(), "migration.json"); });
    if (c.expected.empty())
      EXPECT_EQ(message, "") << j["migration"]["herd"];
    else
      EXPECT_NE(message.find("migration.json: " + c.expected), std::string::npos) << "gave: " << message;
  }
  // A key given twice is refused by its path, as in every data file.
  std::string twice = text;
  // Replacing zero characters inserts, so the text now has `targets` twice, first as 3 and then
  // with its shipped value. This has to be done on the text: a parsed JSON object keeps one value
  // per key and could not carry the duplicate.
  twice.replace(twice.find("\"targets\""), 0, "\"targets\": 3, ");
  EXPECT_NE(errorOf([&] { parseMigration(twice, "migration.json"); }).find("the key \"targets\" is given twice"),
            std::string::npos);
}

TEST(LevelData, AMalformedRiverNamesItsLevelAndField) {
  auto text = [] {
    std::ifstream in(assetDir() + "/levels.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const nlohmann::json shipped = nlohmann::json::parse(text);
  // The cases edit the first river of this level, so the shipped data must have one there.
  ASSERT_TRUE(shipped["levels"][3].contains("rivers"));
  // Index 3 is level 4: the path in a message counts from zero, the level's number from one.
  // Faults in a river's geometry carry this prefix, while a wrong type or a missing field is
  // reported by path alone, as the last two cases expect.
  const std::string level = "level 4 (" + shipped["levels"][3]["name"].get<std::string>() + "): ";
  struct Case {
    const char* field;
    nlohmann::json value;
    std::string expected;
  } cases[] = {
      {"points", nlohmann::json::array({{10, 10}}),
       "/levels/3/rivers/0/points: " + level + "a river needs at least two points"},
      {"points", nlohmann::json::array({{10, 10}, {10, 900}}),
       "/levels/3/rivers/0/points/1: " + level + "a river's point lies outside the terrain"},
      {"points", nlohmann::json::array({{10, 10}, {10, 10}}),
       "/levels/3/rivers/0/points/1: " + level + "a river's points lie on one another"},
      {"width", 0, "/levels/3/rivers/0/width: " + level + "a river's width is from 2 to 60 metres"},
      {"width", 500, "/levels/3/rivers/0/width: " + level + "a river's width is from 2 to 60 metres"},
      {"width", "wide", "/levels/3/rivers/0/width: expected a number"},
      {"width", nullptr, "/levels/3/rivers/0: missing \"width\""},
  };
  for (const Case& c : cases) {
    nlohmann::json j = shipped;
    // Null in the table means the field is left out, not that it is written as null.
    if (c.value.is_null())
      j["levels"][3]["rivers"][0].erase(c.field);
    else
      j["levels"][3]["rivers"][0][c.field] = c.value;
    std::string message = errorOf([&] { parseLevels(j.dump(), "levels.json"); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.value << " gave: " << message;
  }
}

// Each limit of a level holds at its value and is refused one past it, naming the field and the
// limit; a migration of 20,000 animals in one herd among 30,000 in the level is a level.
TEST(LevelData, ALevelBeyondItsLimitsIsRefusedNamingTheFieldAndTheLimit) {
  using L = LevelLimits;
  auto text = [] {
    std::ifstream in(assetDir() + "/levels.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const nlohmann::json shipped = nlohmann::json::parse(text);
  // Builds `n` entries of the same species and count, in the shape that both `animals` and `birds`
  // take. A test can thus reach the limit on entries with counts of 1, or the limit on one count
  // with a single entry.
  auto herds = [](size_t n, int count, const char* species) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < n; ++i) out.push_back({{"species", species}, {"count", count}, {"near", 1}});
    return out;
  };
  auto route = [](size_t n) {
    nlohmann::json out = nlohmann::json::array();
    // The remainders keep both coordinates from 20 to 419 however many points are asked for, so a
    // long route breaks no limit but the number of waypoints. Point 60, for example, is (40, 400).
    for (size_t i = 0; i < n; ++i) out.push_back({20 + (i * 7) % 400, 20 + (i * 13) % 400});
    return out;
  };
  auto river = [](size_t points) {
    nlohmann::json p = nlohmann::json::array();
    // The first coordinate swings between 10 and 12 while the second creeps up by 0.4, so
    // neighbouring points never coincide. The last of 1,001 points is at 10 + 0.4 * 1000 = 410,
    // which keeps the line short enough that only the number of points is at fault.
    for (size_t i = 0; i < points; ++i) p.push_back({10 + 2 * (i % 2), 10 + 0.4 * static_cast<double>(i)});
    return nlohmann::json{{"points", p}, {"width", 8}};
  };
  struct Case {
    const char* field;
    // `atLimit` must load without error; `pastLimit` is the same field one step beyond and must be
    // refused.
    nlohmann::json atLimit, pastLimit;
    std::string expected;
  } cases[] = {
      {"name", std::string(L::kNameLength, 'n'), std::string(L::kNameLength + 1, 'n'),
       "/levels/1/name: a level's name has at most 100 bytes"},
      {"route", route(L::kWaypoints), route(L::kWaypoints + 1), "/levels/1/route: a route has at most 1000 waypoints"},
      {"animals", herds(L::kHerds, 1, "Stag"), herds(L::kHerds + 1, 1, "Stag"),
       "/levels/1/animals: a level has at most 256 herds"},
      {"birds", herds(L::kHerds, 1, "Crow"), herds(L::kHerds + 1, 1, "Crow"),
       "/levels/1/birds: a level has at most 256 flocks"},
      {"animals", herds(1, L::kHerdCount, "Stag"), herds(1, L::kHerdCount + 1, "Stag"),
       "/levels/1/animals/0/count: expected a number from 1 to 20000"},
      {"animals",
       [&] {
         nlohmann::json h = herds(1, L::kHerdCount, "Stag");
         // 20,000 stags and 10,000 boars make exactly 30,000. Neither entry passes the limit for
         // one herd, so only the level's total is being tested.
         h.push_back(herds(1, L::kLevelCount - L::kHerdCount, "Boar")[0]);
         return h;
       }(),
       [&] {
         nlohmann::json h = herds(1, L::kHerdCount, "Stag");
         // One boar more gives 30,001, and the fault is placed on the second entry, the one that
         // takes the total over.
         h.push_back(herds(1, L::kLevelCount - L::kHerdCount + 1, "Boar")[0]);
         return h;
       }(),
       "/levels/1/animals/1/count: a level holds at most 30000 animals and birds, 30001 with this herd"},
      {"rivers", nlohmann::json::array({river(L::kRiverPoints)}), nlohmann::json::array({river(L::kRiverPoints + 1)}),
       "/levels/1/rivers/0/points: level 2 ("},
      {"rivers", nlohmann::json(std::vector<nlohmann::json>(L::kRivers, river(2))),
       nlohmann::json(std::vector<nlohmann::json>(L::kRivers + 1, river(2))),
       "/levels/1/rivers: a level has at most 32 rivers"},
      {"trees", L::kTreesOrRocks, L::kTreesOrRocks + 1, "/levels/1/trees: expected a number from 0 to 5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    nlohmann::json j = shipped;
    j["levels"][1]["birds"] = nlohmann::json::array();  // the limits' own animals only
    // The field is written after the birds are emptied, so the cases that test `birds` still get
    // their own value.
    j["levels"][1][c.field] = c.atLimit;
    EXPECT_EQ(errorOf([&] { parseLevels(j.dump(), "levels.json"); }), "");
    j["levels"][1][c.field] = c.pastLimit;
    std::string message = errorOf([&] { parseLevels(j.dump(), "levels.json"); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  // A river's points past their limit say so after the level's name.
  nlohmann::json j = shipped;
  // The table's case for this limit can match only up to the level's name, which comes from the
  // shipped file; this check covers the words after it.
  j["levels"][1]["rivers"] = nlohmann::json::array({river(L::kRiverPoints + 1)});
  EXPECT_NE(errorOf([&] { parseLevels(j.dump(), "levels.json"); }).find("a river has at most 1000 points"),
            std::string::npos);
  // The whole file is bounded before it is parsed.
  const std::string huge = "{\"levels\": \"" + std::string(kMaxDataFileBytes, 'x') + "\"}";
  EXPECT_EQ(
      errorOf([&] { parseLevels(huge, "levels.json"); }),
      "levels.json: the file is " + std::to_string(huge.size()) + " bytes, more than the 16 MiB a data file may hold");
}

TEST(LevelData, ABrokenFileKeepsTheCurrentSceneAndSaysWhy) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "wildpath_broken_assets";
  fs::create_directories(dir);
  // The other data files are copied intact, which leaves `levels.json` as the only broken one.
  // Overwriting lets the test run again over a folder left by an earlier run.
  fs::copy_file(assetDir() + "/rifles.json", dir / "rifles.json", fs::copy_options::overwrite_existing);
  fs::copy_file(assetDir() + "/daylights.json", dir / "daylights.json", fs::copy_options::overwrite_existing);
  fs::copy_file(assetDir() + "/bodies.json", dir / "bodies.json", fs::copy_options::overwrite_existing);
  // The unnamed stream closes at the end of the statement, so the truncated text is on disk before
  // anything reads it.
  std::ofstream(dir / "levels.json") << "{\"levels\": [ {\"number\": 1 ";
  engine::Engine engine;
  registerGame(engine);
  // Loaded before the folder is switched, so there is a working scene to fall back on. Being
  // fatal, it also stops the test before the environment has been touched.
  ASSERT_TRUE(engine.loadSceneNow("MainMenuLive"));
  // Copied into a string because the pointer from `getenv` may not survive the `setenv` below. A
  // variable set to nothing is treated like one that was not set.
  std::string saved = std::getenv("WILDPATH_ASSETS") ? std::getenv("WILDPATH_ASSETS") : "";
  setenv("WILDPATH_ASSETS", dir.c_str(), 1);
  bool loaded = engine.loadSceneNow("GamePlayAnimals");
  // The environment belongs to the whole process, so it is put back before the outcome is checked;
  // later tests then read the usual folder.
  if (saved.empty())
    unsetenv("WILDPATH_ASSETS");
  else
    setenv("WILDPATH_ASSETS", saved.c_str(), 1);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(engine.activeSceneName(), "MainMenuLive");
  // The scene's name alone could be right over half-replaced contents, so the objects are checked
  // too: the menu's is still there and none has come from the failed scene.
  EXPECT_NE(engine.find("MenuController"), nullptr);
  EXPECT_EQ(engine.find("GameManager"), nullptr);
  bool named = false;
  for (const auto& line : engine.log().lines())
    if (line.find("GamePlayAnimals") != std::string::npos && line.find("levels.json:1:") != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
  fs::remove_all(dir);
}

// An installed tree reads its own data wherever it was moved; the environment overrides, and with no
// data anywhere the last place looked is the one the read error names.
TEST(AssetDir, BesideTheExecutableFirstThenTheInstalledAndSourceFolders) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "wildpath_asset_dir";
  // Clears what an interrupted run may have left, which could otherwise change which folder is
  // found.
  fs::remove_all(root);
  fs::create_directories(root / "moved/bin");
  fs::create_directories(root / "moved/share/wildpath/assets");
  std::ofstream(root / "moved/share/wildpath/assets/levels.json") << "{}";
  // Only a path: no executable is created, because the search is given the location as a string.
  std::string exe = (root / "moved/bin/wildpath").string();

  EXPECT_EQ(findAssetDir(nullptr, exe), (root / "moved/share/wildpath/assets").string());
  // The override is returned as it stands, ahead of the tree beside the executable, although this
  // test puts no data there.
  EXPECT_EQ(findAssetDir("/elsewhere", exe), "/elsewhere");
  // An empty override counts as none.
  EXPECT_EQ(findAssetDir("", exe), (root / "moved/share/wildpath/assets").string());
  auto candidates = assetDirCandidates(exe);
  // At least one more place must follow the tree beside the executable, or a build run from its
  // own folder would have nowhere else to look.
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates.front(), (root / "moved/share/wildpath/assets").string());
  // A build run from its folder finds no tree beside it and reads the installed or source data.
  std::string built = (root / "build/src/app/wildpath").string();
  // Nothing was created under `build`, so the answer has to come from a later candidate. This
  // passes only where the installed or source data is present on the machine running the test.
  EXPECT_TRUE(fs::exists(fs::path(findAssetDir(nullptr, built)) / "levels.json"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace wildpath::content
