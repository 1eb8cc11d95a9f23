// One fuzz input for the model pack reader, shared by the fuzzer (scripts/fuzz) and the test that
// replays the kept corpus (tests/presentation/model_pack_corpus_test.cpp). A bad pack must end in
// one ModelPackError that names a byte inside the file and what was expected there; a pack it
// accepts must hold only what the renderer can draw.
#pragma once

#include <string>

#include "presentation/model_pack.h"

namespace wptest {

/// Empty when the reader coped; else what went wrong.
inline std::string fuzzModelPack(const std::string& bytes) {
  try {
    presentation::ModelPack pack = presentation::ModelPack::read(bytes, "models.pack");
    for (const presentation::PackedModel& m : pack.models()) {
      if (m.positions.size() != m.vertexCount * 3 || m.colors.size() != m.vertexCount * 3) return m.name + ": short";
      for (uint16_t i : m.indices)
        if (i >= m.vertexCount) return m.name + ": an index past the vertices";
      if (m.palette.size() != static_cast<size_t>(m.rows) * static_cast<size_t>(m.bones) * 12)
        return m.name + ": a palette of the wrong size";
      for (const auto& c : m.clips)
        if (c.firstRow + c.frames > m.rows) return m.name + ": a clip past the palette";
    }
  } catch (const presentation::ModelPackError& e) {
    if (e.offset > bytes.size()) return "an error past the end of the file: " + std::string(e.what());
    if (std::string(e.what()).find("expected") == std::string::npos) return std::string("unclear: ") + e.what();
  }
  return {};
}

}  // namespace wptest
