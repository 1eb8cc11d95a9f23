// Clip names as the scenes spell them ("Walk", "gallop", "Fly_Flap"), read as the poses the
// renderer knows and their cycles per second of clip time. Each name is read once.
#pragma once

#include <string>
#include <unordered_map>

#include "presentation/render_list.h"

namespace presentation {

struct ClipPose {
  PoseClip clip = PoseClip::Idle;
  /// Cycles per second of clip time.
  float rate = 0.4f;
};

class ClipPoses {
 public:
  /// The pose a clip name plays (idle for a name no word of which is known).
  const ClipPose& operator[](const std::string& name);

 private:
  std::unordered_map<std::string, ClipPose> known_;
};

}  // namespace presentation
