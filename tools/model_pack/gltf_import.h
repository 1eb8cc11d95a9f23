// Reading one .glb into a SourceModel with tinygltf.
#pragma once

#include <stdexcept>
#include <string>

#include "source_model.h"

namespace model_pack {

/// What is wrong with a model file; the message names the file.
struct ImportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The model in `path`, named `name`: its triangles (static meshes placed by their nodes, a skinned
/// mesh in its bind pose), its skin and its clips. Throws ImportError.
SourceModel importGlb(const std::string& path, const std::string& name);

/// Whether a clip of this name plays round and round (Idle, Walk, Run, Fly, Glide, Swim).
bool clipLoops(const std::string& name);

}  // namespace model_pack
