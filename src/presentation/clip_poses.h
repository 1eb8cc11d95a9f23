// Clip names as the scenes spell them ("Walk", "gallop", "Fly_Flap", "Roaring44"), read as the
// clips the models have. Each name is read once.
#pragma once

#include <string>
#include <unordered_map>

#include "presentation/render_list.h"

namespace presentation {

/// The clips a packed model has, by the names its file gives them (clipName).
enum class ModelClip : int { Idle, Walk, Run, Hit, Death, Attack, Roar, Fly, Glide, Swim, Count };

/// The clip's name in a model file: "Idle", "Walk", ...
const char* clipName(ModelClip clip);
/// The clip played in its place by a model that lacks it (Swim by Walk, Glide by Fly, ...), or
/// Count when none stands in.
ModelClip standIn(ModelClip clip);

struct ClipPose {
  /// The clip a model plays for it.
  ModelClip model = ModelClip::Idle;
};

class ClipPoses {
 public:
  /// The pose a clip name plays (idle for a name no word of which is known).
  const ClipPose& operator[](const std::string& name);

 private:
  std::unordered_map<std::string, ClipPose> known_;
};

}  // namespace presentation
