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

/// How one kind of the crowd is drawn: its mesh and, for a packed model, its gaits' clips.
struct CrowdLook {
  uint32_t mesh = 0;
  /// The walk's and the run's clips in the model (-1: drawn in its rest pose) and their frames.
  int walk = -1, run = -1;
  int walkFrames = 1, runFrames = 1;
  float framesPerSecond = 20.0f;
  /// The levels of detail the near and the far animals draw.
  int nearLevel = 0, farLevel = 0;
};

class CrowdDrawing {
 public:
  /// Metres from the camera within which an animal is posed, and within which it is drawn at all.
  float nearDistance = 80.0f;
  float farDistance = 450.0f;

  /// Append the crowd's batches: kind k of the crowd is drawn as looks[k] (a kind past the list
  /// takes its last look). `clock` is the list's seconds, which the gaits follow. Returns the
  /// instances drawn.
  int draw(const engine::Crowd& crowd, const Camera& camera, const std::vector<CrowdLook>& looks, float clock,
           std::vector<Batch>& batches);
};

}  // namespace presentation
