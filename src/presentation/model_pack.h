// The game's models at run time: the pack the build writes (tools/model_pack), read whole into
// PackedModels with every clip baked to skinning matrices. No JSON and no glTF here; a damaged
// pack is one ModelPackError naming the file, the byte and what was expected there.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/packed_model.h"

namespace presentation {

struct ModelPackError : std::runtime_error {
  using std::runtime_error::runtime_error;
  /// The byte of the file the reader stopped at.
  size_t offset = 0;
};

class ModelPack {
 public:
  /// The models in a pack's bytes; `file` names it in errors. Throws ModelPackError.
  static ModelPack read(std::string_view bytes, const std::string& file);

  /// The model of this file name ("stag", "rifle_3"), or null.
  const PackedModel* find(std::string_view name) const;
  const std::vector<PackedModel>& models() const { return models_; }
  /// The file it was read from, as errors name it.
  const std::string& file() const { return file_; }

  /// What `wildpath models` calls a model: its file name in words ("rifle_3" → "Rifle 3").
  static std::string displayName(std::string_view name);

 private:
  std::string file_;
  std::vector<PackedModel> models_;
};

}  // namespace presentation
