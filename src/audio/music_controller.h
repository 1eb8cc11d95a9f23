// Applies the "Music" switch to the audio source on its own object. "MusicPause" / "MusicResume"
// are for scene bindings (nothing in the game sends them): a pause stops every source of the scene,
// a resume brings back only this object's own source.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class musicController : public engine::Component {
  WP_COMPONENT(musicController)
 public:
  /// Takes and plays the own source when "Music" is on; runs again at every enable.
  void onEnable() override;

  /// Stop every active source of the scene, this one included (the switch is not consulted).
  void MusicPause();
  /// Un-pause the own source only; nothing when no source was taken.
  void MusicResume();

  static void describe(engine::ClassBuilder<musicController>& c) {
    c.op("MusicPause", &musicController::MusicPause, "stop every active audio source of the scene");
    c.op("MusicResume", &musicController::MusicResume, "un-pause this object's own audio source");
  }

 private:
  engine::WeakRef<engine::AudioSource> audioSource;
  std::vector<engine::AudioSource*> allAudioSources;
};

}  // namespace wildpath
