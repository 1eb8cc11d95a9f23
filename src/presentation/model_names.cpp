/*
 * Works out a scene's model name in two stages: resolve turns it into a ModelInfo, and file turns
 * that into the name looked up in the pack. The tests in resolve run from strict to loose, so an
 * exact name wins over a word found inside a longer one. The variant stays 0 throughout resolve;
 * the caller sets it before asking for the file.
 */
#include "presentation/model_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace presentation {

namespace {

constexpr std::array<std::string_view, 10> kGroundSpecies = {"stag",  "bear",      "wolf", "boar",  "hippo",
                                                             "rhino", "crocodile", "lion", "zebra", "wildebeest"};
constexpr std::array<std::string_view, 5> kBirds = {"eagle", "owl", "duck", "pigeon", "crow"};
constexpr std::array<std::string_view, 17> kProps = {"pickup", "pine",    "tree",      "rock", "bush",  "rifle",
                                                     "bullet", "snowman", "water",     "hut",  "fence", "acacia",
                                                     "log",    "ridge",   "fireflies", "hide", "grass"};

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

ModelInfo ModelNames::resolve(std::string_view name) {
  std::string n = lower(name);
  ModelInfo info;
  // The terrain is drawn from its height field; its model name only carries the palette.
  if (n.rfind("terrain", 0) == 0) return {"terrain", ModelFamily::Terrain, false};
  // Only animals can be bodies. "dead_stag" gives the stag with dead set, while "dead_tree" falls
  // through with its whole name and ends as an ordinary tree by the word search.
  if (n.rfind("dead_", 0) == 0) {
    ModelInfo inner = resolve(n.substr(5));
    if (inner.family == ModelFamily::Quadruped || inner.family == ModelFamily::Bird) {
      inner.dead = true;
      return inner;
    }
  }
  for (auto s : kGroundSpecies)
    if (n == s) return {std::string(s), ModelFamily::Quadruped, false};
  for (auto s : kBirds)
    if (n == s) return {std::string(s), ModelFamily::Bird, false};
  for (auto s : kProps)
    if (n == s) {
      info.resolved = std::string(s);
      break;
    }
  if (info.resolved.empty()) {
    // Words that scene makers use for the same things.
    static const std::pair<const char*, const char*> words[] = {
        {"deer", "stag"},   {"croc", "crocodile"}, {"pine", "pine"},  {"fir", "pine"},    {"tree", "tree"},
        {"rock", "rock"},   {"stone", "rock"},     {"bush", "bush"},  {"shrub", "bush"},  {"truck", "pickup"},
        {"car", "pickup"},  {"gun", "rifle"},      {"lake", "water"}, {"river", "water"}, {"pond", "water"},
        {"water", "water"}, {"house", "hut"},      {"cabin", "hut"},  {"hut", "hut"},     {"snowman", "snowman"}};
    // Table order decides, not the position in the name: "river_rock" is a rock because that entry
    // comes before "river". Each target is an exact species or prop name, so the nested resolve
    // ends at once.
    for (auto& [w, model] : words)
      if (n.find(w) != std::string::npos) return resolve(model);
    info.resolved = "crate";
  }
  // Whatever matches none of these three tests, the crate included, keeps the default family,
  // Prop.
  if (info.resolved == "pine" || info.resolved == "tree" || info.resolved == "bush" || info.resolved == "acacia" ||
      info.resolved == "grass")
    info.family = ModelFamily::Foliage;
  if (info.resolved == "water") info.family = ModelFamily::Water;
  if (info.resolved == "fireflies") info.family = ModelFamily::Effect;
  return info;
}

bool ModelNames::varies(const ModelInfo& info) {
  return info.resolved == "rock" || info.resolved == "tree" || info.resolved == "pine" || info.resolved == "acacia";
}

bool ModelNames::madeHere(const ModelInfo& info) {
  return info.family == ModelFamily::Terrain || info.family == ModelFamily::Water || info.family == ModelFamily::Effect;
}

std::string ModelNames::file(const ModelInfo& info) {
  if (info.resolved == "rifle") return "rifle_1";
  // Variants count from 0 and files from 1, so variant 1 of "rock" is "rock_2".
  if (varies(info)) return info.resolved + "_" + std::to_string(info.variant + 1);
  return info.resolved;
}

}  // namespace presentation
