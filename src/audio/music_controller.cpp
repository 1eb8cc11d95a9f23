/*
 * Plays this object's own source when it is enabled with music on, and carries out the scene-wide
 * pause and the own-source resume.
 */
#include "audio/music_controller.h"

#include "state/switches.h"

namespace wildpath {

void musicController::onEnable() {
  if (!musicOn(engine().prefs())) return;
  // Reached only past the switch test, so MusicResume() finds no source if music was off at every
  // enable.
  audioSource = getComponent<engine::AudioSource>();
  if (auto* source = audioSource.get()) source->play();
}

void musicController::MusicPause() {
  allAudioSources = engine().findObjectsOfType<engine::AudioSource>();
  for (engine::AudioSource* source : allAudioSources) source->stop();
  engine().log().write("Audio Pause");
}

void musicController::MusicResume() {
  auto* source = audioSource.get();
  if (!source) return;
  source->unPause();
  engine().log().write("Audio Resume");
}

}  // namespace wildpath
