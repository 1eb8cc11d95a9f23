// Applies the "Sound" switch to the audio source on its own object, and answers the HUD's
// "SoundPause" / "SoundResume" messages: a pause stops every source of the scene, a resume brings
// back only this object's own source.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class soundController : public engine::Component {
  WP_COMPONENT(soundController)
 public:
  /// Takes and plays the own source when "Sound" is on; runs again at every enable.
  void onEnable() override;

  /// Stop every active source of the scene, this one included (the switch is not consulted).
  void SoundPause();
  /// Un-pause the own source only; nothing when no source was taken.
  void SoundResume();

  static void describe(engine::ClassBuilder<soundController>& c) {
    c.op("SoundPause", &soundController::SoundPause, "stop every active audio source of the scene");
    c.op("SoundResume", &soundController::SoundResume, "un-pause this object's own audio source");
  }

 private:
  engine::WeakRef<engine::AudioSource> audioSource;
  std::vector<engine::AudioSource*> allAudioSources;
};

}  // namespace wildpath
