/*
 * Stops or plays the object's audio source according to the sound switch, and does nothing when
 * the object has no source.
 */
#include "wildlife/dead_sound_set.h"

#include "state/switches.h"

namespace wildpath {

void DeadSoundSet::onCreate() {
  auto* source = getComponent<engine::AudioSource>();
  if (source && !soundOn(engine().prefs())) source->stop();
}

void DeadSoundSet::start() {
  auto* source = getComponent<engine::AudioSource>();
  if (!source) return;
  if (soundOn(engine().prefs()))
    source->play();
  else
    source->stop();
}

}  // namespace wildpath
