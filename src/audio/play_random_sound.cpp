#include "audio/play_random_sound.h"

#include "state/switches.h"

namespace wildpath {

// Every clip of the list is a candidate, the last one included.
void playRandomSound::onCreate() {
  if (!soundOn(engine().prefs())) return;
  aSource = getComponent<engine::AudioSource>();
  auto* source = aSource.get();
  if (!source || SoundFX.empty()) return;
  const int r = engine().random().range(0, static_cast<int>(SoundFX.size()));
  source->setClip(SoundFX[static_cast<size_t>(r)]);
  chosen_ = true;
}

// An empty list chose nothing, so the source's own clip must not play either.
void playRandomSound::start() {
  if (!soundOn(engine().prefs()) || !chosen_) return;
  if (auto* source = aSource.get()) source->play();
}

}  // namespace wildpath
