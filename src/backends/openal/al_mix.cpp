/*
 * Keeps one OpenAL source in step with each engine audio source and plays one-shots from a fixed
 * pool. A change to an engine source comes in through sourceChanged(), and apply() sets it against
 * the AL source's state and the clip last noted to choose between stop, pause, resume and restart.
 * While held_ is set, that choice is put off: the voice is marked owed and release() settles it.
 * Voices are keyed by the engine source's address and read back through it, so sourceRemoved() has
 * to come before that source is destroyed.
 */
#include "backends/openal/al_mix.h"

#include <AL/al.h>

#include <algorithm>
#include <utility>

#include "backends/openal/al_audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace backends {

namespace {
// One-shots that can sound at once; one more takes over a source that is still playing.
constexpr int kPoolSize = 24;

ALuint newSource() {
  ALuint s = 0;
  alGenSources(1, &s);
  alSourcef(s, AL_REFERENCE_DISTANCE, 15.0f);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0.6f);
  return s;
}

// The starting value stands if the query fails, so a source that can't be read counts as stopped.
ALint stateOf(ALuint s) {
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  return state;
}

// OpenAL takes any pitch above 0; beyond these a clip is no longer itself.
float pitchOf(float pitch) { return std::clamp(pitch, 1.0f / 16.0f, 4.0f); }

// Our world is left-handed (+z forward), OpenAL's right-handed: z flips on the way in.
void setPosition(ALuint s, engine::Vec3 p) { alSource3f(s, AL_POSITION, p.x, p.y, -p.z); }

// A source that isn't spatial, or has no object yet, sits at the listener's own position, so
// neither distance nor direction changes it.
void placeSource(ALuint s, const engine::AudioSource& src) {
  if (src.spatial && src.object_) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    setPosition(s, src.object().transform().position());
  } else {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}
}  // namespace

// With no device the pool stays empty, which is what oneShot() tests before it touches AL.
AlMix::AlMix(AlAudio& audio) : audio_(audio) {
  if (!audio_.available()) return;
  audio_.mixes_.push_back(this);
  for (int i = 0; i < kPoolSize; ++i) pool_.push_back({newSource()});
}

AlMix::~AlMix() {
  if (!audio_.available()) return;
  for (auto& [src, v] : voices_) (void)src, alDeleteSources(1, &v.source);
  for (const OneShot& o : pool_) alDeleteSources(1, &o.source);
  std::erase(audio_.mixes_, this);
}

void AlMix::sourceChanged(const engine::AudioSource& src) {
  if (!audio_.available()) return;
  Voice& v = voices_[&src];
  if (!v.source) v.source = newSource();
  apply(src, v);
}

// The AL source as the engine has its source now. A held mix plays nothing: it keeps the clip it
// last played, so that release() can tell a source that plays on from one started afresh.
void AlMix::apply(const engine::AudioSource& src, Voice& v) {
  const ALuint s = v.source;
  alSourcef(s, AL_GAIN, src.gain());
  alSourcef(s, AL_PITCH, pitchOf(src.pitch * rate_));
  alSourcei(s, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
  placeSource(s, src);
  const ALint state = stateOf(s);
  const std::string clip = src.clipName();
  if (!src.isPlaying() && !src.isPaused()) {
    if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(s);
  } else if (held_) {
    // Returning here skips the update of v.clip below, so release() still compares with the clip
    // from before the hold.
    v.owed = true;
    return;
  } else if (src.isPaused()) {
    if (state == AL_PLAYING) alSourcePause(s);
  } else if (state == AL_PAUSED && src.time() > 0.0f && clip == v.clip) {
    alSourcePlay(s);
  } else if (src.clip && (clip != v.clip || src.time() == 0.0f || state == AL_STOPPED || state == AL_INITIAL)) {
    // play() puts the engine's play position back to 0: start (again) from the top.
    alSourceStop(s);
    // AL refuses a new buffer on a source that is playing or paused, hence the stop first. A
    // source playing on with the same clip and a time above 0 reaches none of these branches: it
    // only takes its new gain, pitch and place.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(audio_.buffer(*src.clip)));
    alSourcePlay(s);
  }
  v.clip = clip;
}

void AlMix::mixChanged() {
  for (const auto& [src, v] : voices_) alSourcef(v.source, AL_GAIN, src->gain());
  // A one-shot's volume was its source's gain when it began: it is scaled as its group's gain is.
  for (OneShot& o : pool_) {
    if (!o.engine) continue;
    const float now = o.engine->audioGain(o.group);
    if (now == o.groupGain) continue;
    ALfloat gain = 0.0f;
    alGetSourcef(o.source, AL_GAIN, &gain);
    // A one-shot at gain 0.8 begun under a group gain of 0.5 goes to 0.4 when the group drops to
    // 0.25. From 0 there is no ratio to scale by, so it stays silent.
    alSourcef(o.source, AL_GAIN, o.groupGain > 0.0f ? gain * now / o.groupGain : 0.0f);
    o.groupGain = now;
  }
}

// A free pooled source, else the oldest one.
AlMix::OneShot& AlMix::freeOneShot() {
  // The search starts after the source handed out last, so the pool is used in turn.
  for (size_t k = 0; k < pool_.size(); ++k) {
    OneShot& o = pool_[(nextPooled_ + k) % pool_.size()];
    if (stateOf(o.source) != AL_PLAYING) {
      nextPooled_ = (nextPooled_ + k + 1) % pool_.size();
      return o;
    }
  }
  OneShot& o = pool_[nextPooled_];
  nextPooled_ = (nextPooled_ + 1) % pool_.size();
  return o;
}

void AlMix::oneShot(const engine::AudioSource* src, const engine::AudioClip& clip, float volume,
                    engine::Vec3 position) {
  // A moment's sound is not owed for later.
  if (pool_.empty() || held_) return;
  OneShot& o = freeOneShot();
  const ALuint s = o.source;
  o.engine = src ? &src->engine() : nullptr;
  o.group = src ? src->group : engine::AudioGroup::Effects;
  o.groupGain = o.engine ? o.engine->audioGain(o.group) : 1.0f;
  // The source may have been taken while still playing, and its buffer can't be changed until it
  // stops.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(audio_.buffer(clip)));
  alSourcef(s, AL_GAIN, std::max(0.0f, volume));
  alSourcef(s, AL_PITCH, pitchOf(rate_));
  alSourcei(s, AL_LOOPING, AL_FALSE);
  if (!src || src->spatial) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    setPosition(s, position);
  } else {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  alSourcePlay(s);
}

void AlMix::sourceRemoved(const engine::AudioSource& src) {
  auto it = voices_.find(&src);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void AlMix::hold() {
  if (held_) return;
  held_ = true;
  for (auto& [src, v] : voices_)
    if (stateOf(v.source) == AL_PLAYING) {
      alSourcePause(v.source);
      v.owed = true;
    }
  for (const OneShot& o : pool_)
    if (stateOf(o.source) == AL_PLAYING) {
      alSourcePause(o.source);
      heldOneShots_.push_back(o.source);
    }
}

void AlMix::release() {
  if (!held_) return;
  // Cleared before the loop, or apply() would take its held branch and mark each voice as owed
  // again.
  held_ = false;
  for (auto& [src, v] : voices_)
    if (std::exchange(v.owed, false)) apply(*src, v);
  for (ALuint s : heldOneShots_)
    if (stateOf(s) == AL_PAUSED) alSourcePlay(s);
  heldOneShots_.clear();
}

void AlMix::setRate(float rate) {
  if (rate == rate_) return;
  rate_ = rate;
  // A source of pitch 1.5 at rate 2 plays at 3; one of pitch 3 would reach 6 and is kept at 4.
  for (const auto& [src, v] : voices_) alSourcef(v.source, AL_PITCH, pitchOf(src->pitch * rate_));
  for (const OneShot& o : pool_) alSourcef(o.source, AL_PITCH, pitchOf(rate_));
}

int AlMix::playing() const {
  int n = 0;
  for (const auto& [src, v] : voices_) n += stateOf(v.source) == AL_PLAYING ? 1 : 0;
  for (const OneShot& o : pool_) n += stateOf(o.source) == AL_PLAYING ? 1 : 0;
  return n;
}

int AlMix::heard() const {
  auto loud = [](ALuint s) {
    ALfloat gain = 0.0f;
    alGetSourcef(s, AL_GAIN, &gain);
    return stateOf(s) == AL_PLAYING && gain > 0.0f ? 1 : 0;
  };
  int n = 0;
  for (const auto& [src, v] : voices_) n += loud(v.source);
  for (const OneShot& o : pool_) n += loud(o.source);
  return n;
}

// One-shots aren't moved: they stay where they were fired.
void AlMix::place() {
  for (const auto& [src, v] : voices_)
    if (src->spatial && src->isPlaying()) placeSource(v.source, *src);
}

}  // namespace backends
