/*
 * Ramps the volume of this object's source up or down through a looping sequence, whose step
 * returns false once the bound is reached or the source is gone. start() must have taken the
 * source first.
 */
#include "audio/sound_fade_manager.h"

#include <algorithm>

#include "state/switches.h"

namespace wildpath {

void SoundFadeManager::start() {
  if (!musicOn(engine().prefs())) return;
  audioSource = getComponent<engine::AudioSource>();
  if (FadeIn)
    SoundFadeIn();
  else if (FadeOut)
    SoundFadeOut();
}

// A source's volume lives in 0..1, so a step that would pass the bound stops on it.
void SoundFadeManager::SoundFadeIn() {
  if (!audioSource) return;
  startSequence(engine::Sequence().loop(
      [this] {
        auto* source = audioSource.get();
        if (!source || source->volume >= 1.0f) return false;
        // At speed 1 and a 0.02 s frame, 0.99 becomes 1.0 rather than 1.01; the next step then
        // sees the bound and returns false.
        source->setVolume(std::min(1.0f, source->volume + FadeInSpeed * engine().time().deltaTime));
        return true;
      },
      FadeInDelay));
}

void SoundFadeManager::SoundFadeOut() {
  if (!audioSource) return;
  startSequence(engine::Sequence().loop(
      [this] {
        auto* source = audioSource.get();
        if (!source || source->volume <= 0.0f) return false;
        source->setVolume(std::max(0.0f, source->volume - FadeOutSpeed * engine().time().deltaTime));
        return true;
      },
      FadeOutDelay));
}

}  // namespace wildpath
