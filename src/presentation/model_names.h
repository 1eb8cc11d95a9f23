// What the names scenes give their models mean: species, bodies and props by name or by a word
// they contain, each drawn from a file of the model pack ("stag", "pine_2", "rifle_1") or made
// here (the ground, ponds, fireflies). Animals face +z with their feet at the origin.
#pragma once

#include <string>
#include <string_view>

namespace presentation {

enum class ModelFamily { Prop, Quadruped, Bird, Foliage, Water, Effect, Terrain };

struct ModelInfo {
  /// The model it is ("crate" for a name nobody knows).
  std::string resolved;
  ModelFamily family = ModelFamily::Prop;
  /// A dead body: the species' model playing its Death.
  bool dead = false;
  /// Which of a prop's looks (0 .. kVariants - 1): rocks and trees come in several shapes.
  int variant = 0;
};

/// Looks of each rock and tree.
inline constexpr int kVariants = 3;

class ModelNames {
 public:
  /// What a model name means: species and props by name, a few by a word they contain
  /// ("big_pine" is a pine), "dead_<species>" for bodies, and a crate for anything else.
  static ModelInfo resolve(std::string_view name);
  /// Whether the model comes in several looks.
  static bool varies(const ModelInfo& info);
  /// Whether the presentation makes it from data rather than drawing it from the pack.
  static bool madeHere(const ModelInfo& info);
  /// The pack's file for a resolved model: "stag", "rock_2", "rifle_1" for the plain rifle.
  static std::string file(const ModelInfo& info);
};

}  // namespace presentation
