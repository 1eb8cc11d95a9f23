// The models the renderer knows by name, built in code: the species, their dead bodies, the
// vehicle, trees, rocks, the rifle and props. Animals face +z with their feet at the origin.
#pragma once

#include <string>
#include <string_view>

#include "presentation/mesh_data.h"

namespace presentation {

enum class ModelFamily { Prop, Quadruped, Bird, Foliage, Water, Effect, Terrain };

struct ModelInfo {
  /// The model that is built ("crate" for a name nobody knows).
  std::string resolved;
  ModelFamily family = ModelFamily::Prop;
  /// A dead body: the species' model lying on its side, not animated.
  bool dead = false;
  /// Which of a prop's looks (0 .. kVariants - 1): rocks and trees come in several shapes.
  int variant = 0;
};

/// Looks of each rock, tree and bush.
inline constexpr int kVariants = 3;

class ModelLibrary {
 public:
  /// What a model name means: species and props by name, a few by a word they contain
  /// ("big_pine" is a pine), "dead_<species>" for bodies, and a crate for anything else.
  static ModelInfo resolve(std::string_view name);
  /// The triangles of a resolved model.
  static MeshData build(const ModelInfo& info);
  /// Whether the model comes in several looks.
  static bool varies(const ModelInfo& info);
};

}  // namespace presentation
