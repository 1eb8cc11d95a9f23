// Turning a SourceModel into its record in the model pack (model_pack_format.h): vertices welded
// and ordered for the vertex cache, overdraw and fetch; coarser levels of detail by the simplifier;
// positions and colours quantised.
#pragma once

#include <string>

#include "source_model.h"

namespace model_pack {

/// The model's bytes in the pack.
std::string packModel(const SourceModel& model);

/// The whole pack from its models' records, in the order given.
std::string packFile(const std::vector<std::string>& records);

}  // namespace model_pack
