/*
 * Tracks what each audio source is playing and reports changes to the backend, which makes the
 * sound. Playing, stopping, pausing and the setters alter the source's own state first and then
 * call changed(); update() moves the position on and ends a clip that does not loop.
 */
#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"

namespace engine {

ClipRef makeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

const ClassInfo& AudioSource::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i("AudioSource");
    ClassBuilder<AudioSource> b(i);
    b.field("volume", &AudioSource::volume, "0 silent to 1 full");
    b.field("loop", &AudioSource::loop, "start again at the end of the clip");
    b.field("playOnAwake", &AudioSource::playOnAwake, "play when created");
    b.field("pitch", &AudioSource::pitch, "playback rate, 1 as made");
    b.op("Play", &AudioSource::play, "play the clip from its start");
    b.op("Stop", &AudioSource::stop, "stop playing");
    return i;
  }();
  return info;
}
const ClassInfo& AudioSource::classInfo() const { return staticClass(); }

void AudioSource::changed() {
  // A source that is not on an object changes its state without telling the backend.
  if (object_) engine().audio().sourceChanged(*this);
}

void AudioSource::play() {
  cutOff_ = false;
  time_ = 0.0f;
  state_ = clip ? State::Playing : State::Stopped;
  if (clip && object_) engine().noteHeard(clip->name);
  changed();
}

void AudioSource::stop() {
  // Returning here leaves cutOff_ alone, so a source that ended by itself is not marked as cut off
  // and unPause() keeps it silent.
  if (state_ == State::Stopped) return;
  cutOff_ = true;
  state_ = State::Stopped;
  time_ = 0.0f;
  changed();
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  changed();
}

// The audio layer's rule: a stop forgets the play position, so what a stop cut off starts over.
void AudioSource::unPause() {
  if (state_ == State::Stopped && cutOff_) {
    play();
    return;
  }
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  changed();
}

void AudioSource::playOneShot(const ClipRef& c, float volumeScale) {
  if (!c) return;
  ++oneShots_;
  lastOneShot_ = c->name;
  if (!object_) return;
  engine().noteHeard(c->name);
  // The gain is worked out once, at the call: volume 0.5, group gain 0.8 and scale 0.5 give 0.2.
  engine().audio().oneShot(this, *c, gain() * volumeScale, object_->transform().position());
}

float AudioSource::gain() const {
  const float v = std::max(0.0f, volume);
  return object_ ? v * engine().audioGain(group) : v;
}

void AudioSource::setClip(ClipRef c) {
  clip = std::move(c);
  changed();
}

void AudioSource::setVolume(float v) {
  volume = v;
  changed();
}

void AudioSource::setPitch(float p) {
  if (p == pitch) return;
  pitch = p;
  changed();
}

void AudioSource::onCreate() {
  if (playOnAwake && clip) play();
}

// A playing or paused source is marked as cut off by this, so unPause() can start it again from
// the top.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { engine().audio().sourceRemoved(*this); }

void AudioSource::update() {
  if (state_ != State::Playing || !clip) return;
  time_ += engine().time().unscaledDeltaTime;
  if (time_ >= clip->length) {
    // The length test keeps the wrap from running forever on a clip of length 0. Length 2 and time
    // 4.5 wrap to 0.5.
    if (loop && clip->length > 0.0f) {
      while (time_ >= clip->length) time_ -= clip->length;
    } else {
      state_ = State::Stopped;
      time_ = 0.0f;
      changed();
    }
  }
}

}  // namespace engine
