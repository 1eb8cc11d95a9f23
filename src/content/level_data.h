// The data of the hunting levels, the rifles, the hours of the day and the species' bodies, read from
// assets/levels.json, assets/rifles.json, assets/daylights.json and assets/bodies.json when a scene loads.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render_settings.h"

namespace wildpath::content {

struct TerrainData {
  float size = 480.0f;     ///< world units along x and z
  int resolution = 97;     ///< samples per side
  float height = 14.0f;    ///< hill amplitude
  float roughness = 0.5f;  ///< 0 smooth rolling hills .. 1 broken ground
  int seed = 1;
  std::string palette = "meadow";  ///< meadow, savanna, forest, snow
  std::string light = "noon";      ///< the hour: a daylight's name (daylights.json)
};

/// A group of animals of one species placed beside the route.
struct HerdData {
  std::string species;  ///< the tag: "Stag", "Bear", ... or a bird: "Eagle", "Duck", ...
  int count = 1;
  int nearWaypoint = 0;  ///< route waypoint they gather near
  float offset = 35.0f;  ///< distance from the route to the side
  float spread = 12.0f;  ///< radius of their waypoint loops
  int hp = 100;
  float attackDistance = 18.0f;
  std::string mode = "walk";  ///< birds: idle, walk, fly
};

/// A river across the level: its middle line from the source (x, z) and its width.
struct RiverData {
  std::vector<engine::Vec2> points;
  float width = 10.0f;
};

struct LevelData {
  int number = 1;
  std::string name;
  TerrainData terrain;
  /// The vehicle's route, a closed loop of at least seven waypoints (x, z).
  std::vector<engine::Vec2> route;
  std::vector<HerdData> animals;
  std::vector<HerdData> birds;
  /// Where the animals that live in water (hippos, crocodiles, ducks) keep; ponds when none.
  std::vector<RiverData> rivers;
  int trees = 80;
  int rocks = 30;
};

/// One species of a migrating herd: animals of the crowd, with no scene object each.
struct CrowdHerdData {
  std::string species;  ///< "Zebra" or "Wildebeest"
  int count = 1;
};

/// The migration hunt: a savanna level of its own whose herd streams across the route from `from`
/// toward `to` in a band `width` metres wide, round the level's rivers and rocks; its targets are the
/// level's ordinary animals.
struct MigrationData {
  LevelData level;  ///< number 0: it is none of the ten
  std::vector<CrowdHerdData> herd;
  engine::Vec2 from{0.0f}, to{0.0f};
  float width = 120.0f;
  int targets = 5;         ///< kills that win the hunt
  float seconds = 300.0f;  ///< its clock
  int reward = 1000;       ///< cash for winning, beside what the kills earn
};

struct RifleData {
  std::string name;
  int price = 0;
  int damage = 50;
  float fireRate = 1.0f;
  float boltTime = 0.6f;
  int magazine = 5;
  int reserve = 20;
  float bulletSpeed = 500.0f;
  /// Kilograms; with the stability bar it sets the sway in the scope.
  float weight = 4.0f;
  std::vector<float> zoomFOVs;
  /// Store bars, 0..1.
  float power = 0.5f, magazineBar = 0.5f, fireRateBar = 0.5f, stability = 0.5f;
};

/// What one level may hold, refused beyond with the field and the limit: far more than the game's
/// levels use, and room for a migration of thousands of animals in one herd.
struct LevelLimits {
  static constexpr size_t kNameLength = 100;
  static constexpr size_t kWaypoints = 1000;
  /// Herds a level, and flocks a level.
  static constexpr size_t kHerds = 256;
  /// Animals in one herd, or birds in one flock.
  static constexpr int kHerdCount = 20000;
  /// Animals and birds in a level, every herd and flock together.
  static constexpr int kLevelCount = 30000;
  static constexpr size_t kRivers = 32;
  static constexpr size_t kRiverPoints = 1000;
  static constexpr int kTreesOrRocks = 5000;
  /// Daylights in daylights.json, and the bytes of a daylight's name.
  static constexpr size_t kDaylights = 64;
  static constexpr size_t kDaylightName = 40;
  /// The bytes of a clip's or a call's name in bodies.json.
  static constexpr size_t kClipName = 40;
};

/// A ground animal's body and gait. Its clips come from the mover's species table, which plays them.
struct GroundSpeciesData {
  std::string species;                                    ///< the tag: "Stag", "Bear", ...
  float length = 0.0f, height = 0.0f, headRadius = 0.0f;  ///< world units
  float walkSpeed = 0.0f;
  std::string call;  ///< kind of the idle call ("roar", "howl"), empty for none
};

/// A bird's size, the clips it stands and flies with, and its flying speed.
struct BirdSpeciesData {
  std::string species;  ///< the tag: "Eagle", "Duck", ...
  float size = 0.0f;
  std::vector<std::string> idle;  ///< three idle clips
  std::string fly;
  float speed = 0.0f;
};

/// Every species a level may place, each given once.
struct SpeciesData {
  std::vector<GroundSpeciesData> animals;
  std::vector<BirdSpeciesData> birds;
};

/// The hours of the day a level can be played in, each by its name. Throws DataError naming the
/// file and the place of a fault (a field out of its range, two daylights of one name).
std::vector<engine::Daylight> loadDaylights(const std::string& file = "daylights.json");
std::vector<engine::Daylight> parseDaylights(const std::string& text, const std::string& name);
/// The daylight of that name; throws DataError naming `file` when there is none.
const engine::Daylight& daylightNamed(const std::vector<engine::Daylight>& daylights, const std::string& name,
                                      const std::string& file = "daylights.json");

/// The bodies of every ground animal and bird a level may name. Throws DataError naming the file and
/// the place of a fault (a field missing or out of its range, a species unknown, missing or given twice).
SpeciesData loadSpecies(const std::string& file = "bodies.json");
SpeciesData parseSpecies(const std::string& text, const std::string& name);

/// Ten levels, in order, each in one of `daylights`. Throws DataError naming the file and the place
/// of a fault.
std::vector<LevelData> loadLevels(const std::string& file = "levels.json",
                                  const std::vector<engine::Daylight>& daylights = loadDaylights());
std::vector<LevelData> parseLevels(const std::string& text, const std::string& name,
                                   const std::vector<engine::Daylight>& daylights = loadDaylights());
/// The migration hunt, from its file's "migration" object, in one of `daylights`. Throws DataError
/// naming the file and the place of a fault.
MigrationData loadMigration(const std::string& file = "migration.json",
                            const std::vector<engine::Daylight>& daylights = loadDaylights());
MigrationData parseMigration(const std::string& text, const std::string& name,
                             const std::vector<engine::Daylight>& daylights = loadDaylights());
/// The rifles in store order. Throws DataError naming the file and the place of a fault.
std::vector<RifleData> loadRifles(const std::string& file = "rifles.json");
std::vector<RifleData> parseRifles(const std::string& text, const std::string& name);

}  // namespace wildpath::content
