// Plays one clip of its list, chosen at random on creation, on the audio source of its own object
// once the scene starts; only when "Sound" is on.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class playRandomSound : public engine::Component {
  WP_COMPONENT(playRandomSound)
 public:
  /// The candidate clips.
  std::vector<engine::ClipRef> SoundFX;

  /// With "Sound" on, takes the own source and gives it a clip drawn from the whole list.
  void onCreate() override;
  /// With "Sound" on, plays the chosen clip.
  void start() override;

  static void describe(engine::ClassBuilder<playRandomSound>& c) {
    c.field("SoundFX", &playRandomSound::SoundFX, "the candidate clips, one of which plays");
  }

 private:
  engine::WeakRef<engine::AudioSource> aSource;
  bool chosen_ = false;
};

}  // namespace wildpath
