// One fuzz input for the level, rifle, daylight and species data readers, shared by the fuzzer (scripts/fuzz) and the
// regression test that replays the kept corpus (tests/content/level_data_corpus_test.cpp).
// Bad data must end in a DataError that names the file; anything else escaping is a fault.
#pragma once

#include <string>

#include "content/data_file.h"
#include "content/level_data.h"

namespace wptest {

/// Empty when the readers coped; else what went wrong.
inline std::string fuzzLevelData(const std::string& text) {
  namespace content = wildpath::content;
  // The same text goes to all four readers in turn, each under its own file name. A properly named
  // DataError does not end the function, so text that one reader refuses still reaches the next;
  // the first broken rule is what gets returned.
  try {
    std::vector<content::LevelData> levels = content::parseLevels(text, "levels.json");
    if (levels.size() != 10) return "parseLevels accepted " + std::to_string(levels.size()) + " levels";
    for (const content::LevelData& l : levels) {
      if (l.route.size() < 7) return "parseLevels accepted a route of " + std::to_string(l.route.size()) + " waypoints";
      // The width test is a negated range so that a NaN width fails it too, since both comparisons
      // are false for NaN. Widths of exactly 2 and 60 pass.
      for (const content::RiverData& r : l.rivers)
        if (r.points.size() < 2 || !(r.width >= 2.0f && r.width <= 60.0f))
          return "parseLevels accepted a river it cannot lay";
    }
  } catch (const content::DataError& e) {
    // With position 0, rfind can match only at the start of the message, so a file name that
    // appears further in does not count.
    if (std::string(e.what()).rfind("levels.json:", 0) != 0) return std::string("unnamed error: ") + e.what();
  }
  try {
    std::vector<content::RifleData> rifles = content::parseRifles(text, "rifles.json");
    // The empty test must come first, as it keeps rifles[0] from being read on an empty list.
    if (rifles.empty() || rifles[0].price != 0) return "parseRifles accepted a store without a free rifle 0";
  } catch (const content::DataError& e) {
    if (std::string(e.what()).rfind("rifles.json:", 0) != 0) return std::string("unnamed error: ") + e.what();
  }
  try {
    std::vector<::engine::Daylight> daylights = content::parseDaylights(text, "daylights.json");
    if (daylights.empty() || daylights.size() > content::LevelLimits::kDaylights)
      return "parseDaylights accepted " + std::to_string(daylights.size()) + " daylights";
    // Compares each daylight with those before it, so every pair is met once: three entries give
    // (1,0), (2,0) and (2,1).
    for (size_t i = 0; i < daylights.size(); ++i)
      for (size_t k = 0; k < i; ++k)
        if (daylights[i].name == daylights[k].name) return "parseDaylights accepted two daylights of one name";
  } catch (const content::DataError& e) {
    if (std::string(e.what()).rfind("daylights.json:", 0) != 0) return std::string("unnamed error: ") + e.what();
  }
  try {
    const content::SpeciesData species = content::parseSpecies(text, "bodies.json");
    auto twice = [](const auto& list) {
      for (size_t i = 0; i < list.size(); ++i)
        for (size_t k = 0; k < i; ++k)
          if (list[i].species == list[k].species) return true;
      return false;
    };
    // The sizes alone would let one species stand twice in the place of another, so repeats are
    // looked for as well.
    if (species.animals.size() != 8 || species.birds.size() != 5 || twice(species.animals) || twice(species.birds))
      return "parseSpecies accepted a list that is not every species once";
    for (const content::BirdSpeciesData& b : species.birds)
      if (b.idle.size() != 3 || b.fly.empty()) return "parseSpecies accepted a bird without its clips";
  } catch (const content::DataError& e) {
    if (std::string(e.what()).rfind("bodies.json:", 0) != 0) return std::string("unnamed error: ") + e.what();
  }
  return {};
}

}  // namespace wptest
