/*
 * Plays this object's own source when it is enabled with sound on, and carries out the scene-wide
 * pause and the own-source resume.
 */
#include "audio/sound_controller.h"

#include "state/switches.h"

namespace wildpath {

// If sound was off at every enable, no source is taken and SoundResume() returns without doing
// anything.
void soundController::onEnable() {
  if (!soundOn(engine().prefs())) return;
  audioSource = getComponent<engine::AudioSource>();
  if (auto* source = audioSource.get()) source->play();
}

void soundController::SoundPause() {
  allAudioSources = engine().findObjectsOfType<engine::AudioSource>();
  for (engine::AudioSource* source : allAudioSources) source->stop();
  engine().log().write("Audio Pause");
}

void soundController::SoundResume() {
  auto* source = audioSource.get();
  if (!source) return;
  source->unPause();
  engine().log().write("Audio Resume");
}

}  // namespace wildpath
