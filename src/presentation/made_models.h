// The few models the presentation makes rather than draws from the pack: a pond's water (its
// object's scale sizes it) and a swarm of fireflies. Flat-shaded triangles.
#pragma once

#include "presentation/mesh_data.h"
#include "presentation/model_names.h"

namespace presentation {

class MadeModels {
 public:
  /// The triangles of a model ModelNames::madeHere says is made here (none for the terrain, which
  /// is meshed from its height field).
  static MeshData build(const ModelInfo& info);
};

}  // namespace presentation
