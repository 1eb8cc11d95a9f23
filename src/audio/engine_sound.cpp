/*
 * Makes a looping engine's pitch and volume follow how fast its object really moves. Each update
 * measures the distance since the last frame, turns it into revs from 0 to 1 and eases towards
 * them.
 */
#include "audio/engine_sound.h"

#include <algorithm>

#include "platform/kit/path_mover.h"
#include "state/switches.h"

namespace wildpath {

void EngineSound::describe(engine::ClassBuilder<EngineSound>& c) {
  c.field("mover", &EngineSound::mover, "the mover whose speed the engine follows");
  c.field("idlePitch", &EngineSound::idlePitch, "pitch standing still");
  c.field("fullPitch", &EngineSound::fullPitch, "pitch at fullSpeed");
  c.field("idleVolume", &EngineSound::idleVolume, "volume standing still");
  c.field("fullVolume", &EngineSound::fullVolume, "volume at fullSpeed");
  c.field("fullSpeed", &EngineSound::fullSpeed, "units per second at full revs");
  c.field("response", &EngineSound::response, "fraction of the gap to the wanted revs closed per second");
}

void EngineSound::start() {
  if (!mover) mover = getComponent<kit::PathMover>();
  // Read once: with sound off at the start, source_ stays null and update does nothing.
  if (soundOn(engine().prefs())) source_ = getComponent<engine::AudioSource>();
  last_ = transform().position();
}

void EngineSound::update() {
  if (!source_) return;
  const float dt = engine().time().deltaTime;
  const engine::Vec3 at = transform().position();
  const bool running = mover && mover->isActiveAndEnabled() && dt > 0.0f;
  if (!running) {
    // A pause or a frozen end: the engine falls silent and starts again when play goes on.
    if (source_->isPlaying()) source_->stop();
    // Kept current while silent, so a move made meanwhile is not taken for a burst of speed.
    last_ = at;
    return;
  }
  if (!source_->isPlaying()) source_->play();
  // Moving 0.1 units in 0.02 seconds is 5 a second, half revs at a fullSpeed of 10.
  const float wanted = std::clamp(engine::distance(at, last_) / dt / fullSpeed, 0.0f, 1.0f);
  last_ = at;
  // The cap keeps a long frame from overshooting the wanted revs.
  revs_ += (wanted - revs_) * std::min(1.0f, response * dt);
  // Small steps are not worth a change to the playing sound.
  const float pitch = idlePitch + (fullPitch - idlePitch) * revs_;
  if (std::abs(pitch - source_->pitch) > 0.005f) source_->setPitch(pitch);
  const float volume = idleVolume + (fullVolume - idleVolume) * revs_;
  if (std::abs(volume - source_->volume) > 0.005f) source_->setVolume(volume);
}

}  // namespace wildpath
