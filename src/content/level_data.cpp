/*
 * Turns JSON, from a text or a file, into checked daylights, species, levels, a migration and
 * rifles. Each parse function and its load twin end in the same reader, so both apply the same
 * rules and differ only in where the JSON comes from. Daylights have to be read first, since the
 * level and migration readers look up a terrain's light among them. The readers depend on fail()
 * not returning: after a failed check they carry on as if the value were good.
 */
#include "content/level_data.h"

#include <algorithm>
#include <set>

#include "content/data_file.h"

namespace wildpath::content {

namespace {

// These two sets do double duty: they are the tags a herd or flock may name, and the tags the
// species data must cover in full. A tag added here therefore also needs its entry in that data,
// or speciesFrom fails.
const std::set<std::string> kGroundSpecies{"Stag", "Bear", "Wolf", "Boar", "Hippo", "Rhino", "Crocodile", "Lion"};
const std::set<std::string> kBirdSpecies{"Eagle", "Owl", "Duck", "Pigeon", "Crow"};
const std::set<std::string> kPalettes{"meadow", "savanna", "forest", "snow"};

HerdData readHerd(const DataNode& n, bool bird, size_t routeSize) {
  HerdData h;
  h.species = n["species"].asString();
  if (!(bird ? kBirdSpecies : kGroundSpecies).count(h.species))
    n["species"].fail("unknown species \"" + h.species + "\"");
  h.count = n["count"].asInt(1, LevelLimits::kHerdCount);
  // Waypoints are counted from 0, so a route of seven allows 0 to 6. The route must be read before
  // the herds for this bound to be right.
  h.nearWaypoint = n["near"].asInt(0, static_cast<int>(routeSize) - 1);
  // An optional key that is left out keeps the default HerdData was built with; the range applies
  // only to a value from the file.
  h.offset = n.has("offset") ? n["offset"].asFloat(0.0f, 200.0f) : h.offset;
  h.spread = n.has("spread") ? n["spread"].asFloat(1.0f, 80.0f) : h.spread;
  h.hp = n.has("hp") ? n["hp"].asInt(1, 10000) : h.hp;
  h.attackDistance = n.has("attackDistance") ? n["attackDistance"].asFloat(0.0f, 200.0f) : h.attackDistance;
  h.mode = n.getString("mode", bird ? "idle" : "walk");
  // The default for birds, idle, passes this test, so a failure here means the file itself gave
  // the mode.
  if (bird && h.mode != "idle" && h.mode != "walk" && h.mode != "fly") n["mode"].fail("expected idle, walk or fly");
  return h;
}

// A fault in a river names its level as well as its place in the file.
RiverData readRiver(const DataNode& n, const LevelData& level) {
  // The level is still being filled at this point: its number, name and terrain size must already
  // be set, because the messages and the bounds test use them.
  const std::string whose = "level " + std::to_string(level.number) + " (" + level.name + "): ";
  RiverData r;
  DataNode points = n["points"];
  if (points.size() < 2) points.fail(whose + "a river needs at least two points");
  if (points.size() > LevelLimits::kRiverPoints)
    points.fail(whose + "a river has at most " + std::to_string(LevelLimits::kRiverPoints) + " points");
  for (size_t i = 0; i < points.size(); ++i) {
    engine::Vec2 p = points[i].asVec2();
    // The edges count as inside: on a terrain of size 500 a coordinate of 0 or 500 passes and
    // 500.5 fails.
    if (p.x < 0.0f || p.y < 0.0f || p.x > level.terrain.size || p.y > level.terrain.size)
      points[i].fail(whose + "a river's point lies outside the terrain");
    // Only neighbouring points are compared, so a river may come back near an earlier stretch.
    // After (10, 10), the point (10, 10.5) is 0.5 away and fails. The test on i keeps back() off
    // the still empty list.
    if (i > 0 && glm::length(p - r.points.back()) < 1.0f) points[i].fail(whose + "a river's points lie on one another");
    r.points.push_back(p);
  }
  DataNode width = n["width"];
  // Read without a range so that the check below can fail with a message that names the level.
  r.width = width.asFloat();
  if (r.width < 2.0f || r.width > 60.0f) width.fail(whose + "a river's width is from 2 to 60 metres");
  return r;
}

// Joins the names for an error message: noon, dusk and dawn become "noon, dusk or dawn". The test
// for the first name comes before the one for the last, so a lone name gets no "or" in front of
// it.
std::string daylightNames(const std::vector<engine::Daylight>& daylights) {
  std::string names;
  for (size_t i = 0; i < daylights.size(); ++i)
    names += (i == 0 ? "" : i + 1 == daylights.size() ? " or " : ", ") + daylights[i].name;
  return names;
}

// The ten levels are numbered; the migration hunt is none of them (number 0). `crowd` animals of
// the level's herd count toward its limit beside its herds and flocks.
LevelData readLevel(const DataNode& n, const std::vector<engine::Daylight>& daylights, bool numbered = true,
                    int crowd = 0) {
  // The order of reading matters: the terrain's size bounds the route and the rivers, the route's
  // length bounds each herd's waypoint, and the number and name go into the rivers' messages.
  LevelData l;
  l.number = numbered ? n["number"].asInt(1, 10) : 0;
  l.name = n["name"].asString();
  // size() counts bytes, not letters, so an accented letter in UTF-8 takes two or more of the
  // allowance.
  if (l.name.size() > LevelLimits::kNameLength)
    n["name"].fail("a level's name has at most " + std::to_string(LevelLimits::kNameLength) + " bytes");
  DataNode t = n["terrain"];
  l.terrain.size = t["size"].asFloat(50.0f, 4000.0f);
  l.terrain.resolution = t["resolution"].asInt(2, 513);
  l.terrain.height = t["height"].asFloat(0.0f, 200.0f);
  l.terrain.roughness = t.has("roughness") ? t["roughness"].asFloat(0.0f, 1.0f) : l.terrain.roughness;
  l.terrain.seed = t["seed"].asInt();
  l.terrain.palette = t.getString("palette", "meadow");
  if (!kPalettes.count(l.terrain.palette)) t["palette"].fail("unknown palette \"" + l.terrain.palette + "\"");
  // The default is looked up like a given name, so a level that leaves out its light still needs a
  // daylight called noon in the list.
  l.terrain.light = t.getString("light", "noon");
  if (std::none_of(daylights.begin(), daylights.end(),
                   [&](const engine::Daylight& d) { return d.name == l.terrain.light; }))
    t["light"].fail("unknown light \"" + l.terrain.light + "\" (" + daylightNames(daylights) + ")");
  DataNode route = n["route"];
  if (route.size() < 7) route.fail("a route needs at least seven waypoints");
  if (route.size() > LevelLimits::kWaypoints)
    route.fail("a route has at most " + std::to_string(LevelLimits::kWaypoints) + " waypoints");
  for (size_t i = 0; i < route.size(); ++i) {
    engine::Vec2 p = route[i].asVec2();
    if (p.x < 0.0f || p.y < 0.0f || p.x > l.terrain.size || p.y > l.terrain.size)
      route[i].fail("waypoint lies outside the terrain");
    l.route.push_back(p);
  }
  // Animals and birds together are counted as they are read: the first herd past the level's
  // limit is named.
  int animalsInLevel = crowd;
  // Both calls below add to the one running total, captured by reference. With a crowd of 30,
  // herds of 10 and 5 bring it to 45, and a flock of 8 then makes 53. Birds are read last, so when
  // the sum is too high because of them, a flock is named.
  auto readHerds = [&](const DataNode& herds, bool bird, std::vector<HerdData>& out) {
    if (herds.size() > LevelLimits::kHerds)
      herds.fail(std::string("a level has at most ") + std::to_string(LevelLimits::kHerds) +
                 (bird ? " flocks" : " herds"));
    for (size_t i = 0; i < herds.size(); ++i) {
      // The herd is stored before the total is tested, since the count is taken from the stored
      // entry.
      out.push_back(readHerd(herds[i], bird, l.route.size()));
      animalsInLevel += out.back().count;
      if (animalsInLevel > LevelLimits::kLevelCount)
        herds[i]["count"].fail("a level holds at most " + std::to_string(LevelLimits::kLevelCount) +
                               " animals and birds, " + std::to_string(animalsInLevel) + " with this herd");
    }
  };
  readHerds(n["animals"], false, l.animals);
  if (n.has("birds")) readHerds(n["birds"], true, l.birds);
  if (n.has("rivers")) {
    DataNode rivers = n["rivers"];
    if (rivers.size() > LevelLimits::kRivers)
      rivers.fail("a level has at most " + std::to_string(LevelLimits::kRivers) + " rivers");
    for (size_t i = 0; i < rivers.size(); ++i) l.rivers.push_back(readRiver(rivers[i], l));
  }
  l.trees = n.has("trees") ? n["trees"].asInt(0, LevelLimits::kTreesOrRocks) : l.trees;
  l.rocks = n.has("rocks") ? n["rocks"].asInt(0, LevelLimits::kTreesOrRocks) : l.rocks;
  return l;
}

}  // namespace

namespace {
std::vector<LevelData> levelsFrom(const nlohmann::json& j, const std::string& name,
                                  const std::vector<engine::Daylight>& daylights) {
  DataNode root(j, name);
  DataNode levels = root["levels"];
  if (levels.size() != 10) levels.fail("expected ten levels");
  std::vector<LevelData> out;
  for (size_t i = 0; i < levels.size(); ++i) {
    out.push_back(readLevel(levels[i], daylights));
    // Ties place to number: the entry at index 2 must say 3, so gaps, repeats and swapped levels
    // all fail, and level k is found at index k - 1 of the result.
    if (out.back().number != static_cast<int>(i) + 1)
      levels[i]["number"].fail("levels must be numbered 1 to 10 in order");
  }
  return out;
}

// Kept apart from kGroundSpecies: these tags are accepted only in a migration's herd, so a level's
// animals cannot name them and the species data does not list them.
const std::set<std::string> kCrowdSpecies{"Zebra", "Wildebeest"};

MigrationData migrationFrom(const nlohmann::json& j, const std::string& name,
                            const std::vector<engine::Daylight>& daylights) {
  DataNode root(j, name);
  DataNode n = root["migration"];
  MigrationData m;
  DataNode herd = n["herd"];
  if (herd.size() < 1) herd.fail("a migration needs a herd");
  if (herd.size() > LevelLimits::kHerds)
    herd.fail("a migration has at most " + std::to_string(LevelLimits::kHerds) + " herds");
  // Running total of the migrating animals. It is tested after each herd, so the message names the
  // herd that crossed the limit and not the last one.
  int crowd = 0;
  for (size_t i = 0; i < herd.size(); ++i) {
    CrowdHerdData h;
    h.species = herd[i]["species"].asString();
    if (!kCrowdSpecies.count(h.species))
      herd[i]["species"].fail("unknown species \"" + h.species + "\" (Zebra or Wildebeest)");
    h.count = herd[i]["count"].asInt(1, LevelLimits::kHerdCount);
    crowd += h.count;
    if (crowd > LevelLimits::kLevelCount)
      herd[i]["count"].fail("a level holds at most " + std::to_string(LevelLimits::kLevelCount) +
                            " animals and birds, " + std::to_string(crowd) + " with this herd");
    m.herd.push_back(h);
  }
  // The level's keys lie in the same node as the migration's own. The herd is read before this
  // call because its total is where the level's count starts: after a crowd of 40, the level's
  // animals and birds have only the limit less 40 left to them.
  m.level = readLevel(n, daylights, false, crowd);
  const float size = m.level.terrain.size;
  // Captures the terrain's size by value, so it can only be made once the level has been read.
  // Points on the edge are accepted.
  auto onTerrain = [size](const DataNode& p) {
    const engine::Vec2 v = p.asVec2();
    if (v.x < 0.0f || v.y < 0.0f || v.x > size || v.y > size) p.fail("the point lies outside the terrain");
    return v;
  };
  m.from = onTerrain(n["from"]);
  m.to = onTerrain(n["to"]);
  // The straight distance counts: from (100, 100) to (130, 140) is 30 by 40, exactly 50, and
  // passes, as only a shorter one fails.
  if (glm::length(m.to - m.from) < 50.0f) n["to"].fail("the crossing lies at least 50 metres from the herd's source");
  m.width = n.has("width") ? n["width"].asFloat(10.0f, 1000.0f) : m.width;
  m.targets = n["targets"].asInt(1, 1000);
  m.seconds = n["seconds"].asFloat(10.0f, 3600.0f);
  m.reward = n["reward"].asInt(0, 1000000);
  // Only the level's ground animals count toward the targets; its birds and the migrating herd do
  // not. With herds of 6 and 4, targets may be at most 10.
  int animals = 0;
  for (const HerdData& h : m.level.animals) animals += h.count;
  if (m.targets > animals)
    n["targets"].fail("the hunt needs " + std::to_string(m.targets) + " kills but its level holds " +
                      std::to_string(animals) + " animals to hunt");
  return m;
}

// Every field is named in the file: a daylight says all of its light, none is left to a default.
std::vector<engine::Daylight> daylightsFrom(const nlohmann::json& j, const std::string& name) {
  DataNode list = DataNode(j, name)["daylights"];
  if (list.size() < 1) list.fail("expected at least one daylight");
  if (list.size() > LevelLimits::kDaylights)
    list.fail("at most " + std::to_string(LevelLimits::kDaylights) + " daylights");
  std::vector<engine::Daylight> out;
  // Reads a colour whose channels may exceed 1, up to 4. A bad channel fails on its own node, so
  // the message can point to that channel and not to the whole colour.
  auto colour = [](const DataNode& n) {
    const engine::Vec3 c = n.asVec3();
    for (int k = 0; k < 3; ++k)
      if (!(c[k] >= 0.0f && c[k] <= 4.0f)) n[static_cast<size_t>(k)].fail("a colour's channel is from 0 to 4");
    return c;
  };
  for (size_t i = 0; i < list.size(); ++i) {
    DataNode n = list[i];
    engine::Daylight d;
    d.name = n["name"].asString();
    if (d.name.empty() || d.name.size() > LevelLimits::kDaylightName)
      n["name"].fail("a daylight's name has 1 to " + std::to_string(LevelLimits::kDaylightName) + " bytes");
    // Names must be unique because daylights are looked up by name and daylightNamed stops at the
    // first match; a second one could never be chosen.
    for (const engine::Daylight& before : out)
      if (before.name == d.name) n["name"].fail("a second daylight named \"" + d.name + "\"");
    // The note is read only so that a value of the wrong type is refused; it is not kept.
    if (n.has("about")) n["about"].asString();
    d.sunElevation = n["sunElevation"].asFloat(-90.0f, 90.0f);
    d.sunBearing = n["sunBearing"].asFloat(0.0f, 360.0f);
    d.sunColor = colour(n["sunColor"]);
    d.groundColor = colour(n["groundColor"]);
    d.skyTint = colour(n["skyTint"]);
    d.cloudCover = n["cloudCover"].asFloat(0.0f, 1.0f);
    d.fogScale = n["fogScale"].asFloat(0.0f, 10.0f);
    d.snow = n["snow"].asBool();
    out.push_back(std::move(d));
  }
  return out;
}

// Every species a level may name is given, once, with every field: none falls back to another's body.
SpeciesData speciesFrom(const nlohmann::json& j, const std::string& name) {
  DataNode root(j, name);
  SpeciesData out;
  // An animal's call may be an empty string, while a bird's idle and fly clips may not; mayBeEmpty
  // also sets the lower number in the message.
  auto clip = [](const DataNode& n, bool mayBeEmpty) {
    std::string s = n.asString();
    if ((s.empty() && !mayBeEmpty) || s.size() > LevelLimits::kClipName)
      n.fail(std::string("a clip's name has ") + (mayBeEmpty ? "0" : "1") + " to " +
             std::to_string(LevelLimits::kClipName) + " bytes");
    return s;
  };
  // Reads the list's tags, refusing one the game does not know or one given twice, then asks for the rest.
  auto readList = [&](const char* key, const std::set<std::string>& known, auto read) {
    DataNode list = root[key];
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
      DataNode n = list[i];
      const std::string tag = n["species"].asString();
      if (!known.count(tag)) n["species"].fail("unknown species \"" + tag + "\"");
      // insert() reports false in second when the tag is already in the set, which is how a repeat
      // is caught.
      if (!seen.insert(tag).second) n["species"].fail("a second entry for \"" + tag + "\"");
      read(n, tag);
    }
    // Together with the two checks above, this leaves exactly one entry for each known tag. The
    // set is sorted, so the first missing tag in alphabetical order is the one named.
    for (const std::string& tag : known)
      if (!seen.count(tag)) list.fail("missing species \"" + tag + "\"");
  };
  // Entries are stored in the file's order, not the set's, so a species has to be found by its tag
  // and not by a fixed index.
  readList("animals", kGroundSpecies, [&](const DataNode& n, const std::string& tag) {
    GroundSpeciesData g;
    g.species = tag;
    g.length = n["length"].asFloat(0.1f, 20.0f);
    g.height = n["height"].asFloat(0.1f, 10.0f);
    g.headRadius = n["headRadius"].asFloat(0.05f, 5.0f);
    g.walkSpeed = n["walkSpeed"].asFloat(0.1f, 20.0f);
    g.call = clip(n["call"], true);
    out.animals.push_back(std::move(g));
  });
  readList("birds", kBirdSpecies, [&](const DataNode& n, const std::string& tag) {
    BirdSpeciesData b;
    b.species = tag;
    b.size = n["size"].asFloat(0.05f, 10.0f);
    DataNode idle = n["idle"];
    if (idle.size() != 3) idle.fail("expected three idle clips");
    for (size_t k = 0; k < idle.size(); ++k) b.idle.push_back(clip(idle[k], false));
    b.fly = clip(n["fly"], false);
    b.speed = n["speed"].asFloat(0.1f, 50.0f);
    out.birds.push_back(std::move(b));
  });
  return out;
}

std::vector<RifleData> riflesFrom(const nlohmann::json& j, const std::string& name) {
  DataNode rifles = DataNode(j, name)["rifles"];
  if (rifles.size() < 1) rifles.fail("the store needs at least one rifle");
  std::vector<RifleData> out;
  for (size_t i = 0; i < rifles.size(); ++i) {
    DataNode n = rifles[i];
    RifleData r;
    r.name = n["name"].asString();
    r.price = n["price"].asInt(0, 1000000);
    r.damage = n["damage"].asInt(1, 100000);
    r.fireRate = n["fireRate"].asFloat(0.01f, 60.0f);
    r.boltTime = n["boltTime"].asFloat(0.0f, 60.0f);
    r.magazine = n["magazine"].asInt(1, 1000);
    r.reserve = n["reserve"].asInt(0, 100000);
    r.bulletSpeed = n["bulletSpeed"].asFloat(10.0f, 5000.0f);
    r.weight = n["weight"].asFloat(0.5f, 50.0f);
    DataNode zoom = n["zoomFOVs"];
    for (size_t k = 0; k < zoom.size(); ++k) r.zoomFOVs.push_back(zoom[k].asFloat(1.0f, 90.0f));
    // Tested after the loop, so an empty list is refused here, while a bad angle has already
    // failed above on its own entry.
    if (r.zoomFOVs.empty()) zoom.fail("a rifle needs at least one zoom level");
    // The bars are given as fractions from 0 to 1 and are not worked out from the rifle's figures:
    // changing damage or magazine leaves power and the magazine bar as they were.
    DataNode bars = n["bars"];
    r.power = bars["power"].asFloat(0.0f, 1.0f);
    r.magazineBar = bars["magazine"].asFloat(0.0f, 1.0f);
    r.fireRateBar = bars["fireRate"].asFloat(0.0f, 1.0f);
    r.stability = bars["stability"].asFloat(0.0f, 1.0f);
    out.push_back(std::move(r));
  }
  // The first entry in the file is the starting rifle, so the order of the list matters. The check
  // for an empty list above is what makes out[0] valid.
  if (out[0].price != 0) rifles[0]["price"].fail("rifle 0 is owned from the start and costs nothing");
  return out;
}
}  // namespace

// Here name is only a label for messages; no file of that name is opened. The other parse
// functions treat it the same way.
std::vector<engine::Daylight> parseDaylights(const std::string& text, const std::string& name) {
  return daylightsFrom(parseData(text, name), name);
}
std::vector<engine::Daylight> loadDaylights(const std::string& file) { return daylightsFrom(readDataFile(file), file); }

// Returns a reference into the list passed in, so that list must outlive its use; a temporary list
// would leave it dangling. The file argument serves only the message of the DataError thrown when
// no name matches.
const engine::Daylight& daylightNamed(const std::vector<engine::Daylight>& daylights, const std::string& name,
                                      const std::string& file) {
  for (const engine::Daylight& d : daylights)
    if (d.name == name) return d;
  throw DataError(file + ": no daylight \"" + name + "\" (" + daylightNames(daylights) + ")");
}

SpeciesData parseSpecies(const std::string& text, const std::string& name) {
  return speciesFrom(parseData(text, name), name);
}
SpeciesData loadSpecies(const std::string& file) { return speciesFrom(readDataFile(file), file); }

std::vector<LevelData> parseLevels(const std::string& text, const std::string& name,
                                   const std::vector<engine::Daylight>& daylights) {
  return levelsFrom(parseData(text, name), name, daylights);
}
std::vector<LevelData> loadLevels(const std::string& file, const std::vector<engine::Daylight>& daylights) {
  return levelsFrom(readDataFile(file), file, daylights);
}
MigrationData parseMigration(const std::string& text, const std::string& name,
                             const std::vector<engine::Daylight>& daylights) {
  return migrationFrom(parseData(text, name), name, daylights);
}
MigrationData loadMigration(const std::string& file, const std::vector<engine::Daylight>& daylights) {
  return migrationFrom(readDataFile(file), file, daylights);
}
std::vector<RifleData> parseRifles(const std::string& text, const std::string& name) {
  return riflesFrom(parseData(text, name), name);
}
std::vector<RifleData> loadRifles(const std::string& file) { return riflesFrom(readDataFile(file), file); }

}  // namespace wildpath::content
