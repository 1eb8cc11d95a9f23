// A crowd (platform/engine/crowd.h) drawn as instances straight from its arrays, with no scene
// object an animal: one batch a kind for the near ones (posed in their walk or run, casting
// shadows) and one for the far ones (unposed and shadowless, cheaper for the renderer); those
// behind the camera or past the far distance are left out.
#pragma once

#include <cstdint>
#include <vector>

#include "presentation/render_list.h"

namespace engine {
class Crowd;
}

namespace presentation {

class CrowdDrawing {
 public:
  /// Metres from the camera within which an animal is posed, and within which it is drawn at all.
  float nearDistance = 80.0f;
  float farDistance = 450.0f;

  /// Append the crowd's batches: kind k of the crowd draws mesh meshOfKind[k] (a kind past the list
  /// takes its last mesh). `clock` is the list's seconds, which the gaits' phases follow. Returns
  /// the instances drawn.
  int draw(const engine::Crowd& crowd, const Camera& camera, const std::vector<uint32_t>& meshOfKind, float clock,
           std::vector<Batch>& batches);
};

}  // namespace presentation
