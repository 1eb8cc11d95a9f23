/*
 * Keeps one current clip and moves its play time forward. play(), crossFade() and playQueued()
 * choose the clip; update() advances it by frame time multiplied by clip speed, finishes a fade
 * and starts the queued clip at the end. The list of clips only grows, so the current clip is held
 * by index as well as by name.
 */
#include "platform/engine/animation.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"

namespace engine {

const ClassInfo& Animation::staticClass() {
  static const ClassInfo info("Animation");
  return info;
}
const ClassInfo& Animation::classInfo() const { return staticClass(); }

const Animation::Clip* Animation::find(std::string_view name) const {
  for (const auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

Animation::Clip* Animation::find(std::string_view name) {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

void Animation::addClip(std::string name, float length, bool loop) {
  if (Clip* c = find(name)) {
    // A known name is updated in place and keeps its speed and index, so names stay unique and
    // stored indexes remain valid.
    c->length = length;
    c->loop = loop;
    return;
  }
  clips_.push_back({std::move(name), length, 1.0f, loop});
}

bool Animation::play(std::string_view name) {
  // A clip being played was found when it started (clips are never taken away): scripts that play
  // their clip every frame skip the search.
  return play(!current_.empty() && name == current_ ? currentClip_ : clipIndex(name));
}

size_t Animation::clipIndex(std::string_view name) const {
  const Clip* c = find(name);
  return c ? static_cast<size_t>(c - clips_.data()) : kNoClip;
}

bool Animation::play(size_t clip) {
  if (clip >= clips_.size()) return false;
  // Even when the clip already plays, a call ends a running fade and drops the queued clip.
  fadeLength_ = 0.0f;
  queued_.clear();
  // Names are unique and the clip that plays sits at currentClip_: the index tells them apart.
  const bool playing = !current_.empty() && clip == currentClip_;
  if (!playing && current_ != clips_[clip].name) {
    previous_ = current_;
    current_ = clips_[clip].name;
    currentClip_ = clip;
    time_ = 0.0f;
  }
  return true;
}

void Animation::setSpeed(size_t clip, float s) {
  if (clip < clips_.size()) clips_[clip].speed = s;
}

bool Animation::crossFade(std::string_view name, float fade) {
  const Clip* c = find(name);
  if (!c) return false;
  queued_.clear();
  // Already current: a fade under way goes on and the play time is kept.
  if (current_ == name) return true;
  previous_ = current_;
  current_ = name;
  currentClip_ = static_cast<size_t>(c - clips_.data());
  time_ = 0.0f;
  fadeLength_ = std::max(fade, 0.0f);
  fadeTime_ = 0.0f;
  return true;
}

bool Animation::playQueued(std::string_view name) {
  if (!find(name)) return false;
  if (current_.empty()) return play(name);
  queued_ = name;
  return true;
}

void Animation::setSpeed(std::string_view name, float s) {
  if (Clip* c = find(name)) c->speed = s;
}

float Animation::speed(std::string_view name) const {
  const Clip* c = find(name);
  return c ? c->speed : 1.0f;
}

float Animation::blend() const {
  if (fadeLength_ <= 0.0f) return 1.0f;
  return std::min(1.0f, fadeTime_ / fadeLength_);
}

void Animation::update() {
  if (current_.empty()) return;
  const Clip* c = &clips_[currentClip_];
  float dt = engine().time().deltaTime;
  time_ += dt * c->speed;
  if (fadeLength_ > 0.0f) {
    // Fade time ignores clip speed. With a 0.5 s fade, 0.1 s of frames gives a blend of 0.2.
    fadeTime_ += dt;
    if (fadeTime_ >= fadeLength_) fadeLength_ = 0.0f;
  }
  if (time_ >= c->length) {
    // A queued clip wins over looping, so a looping clip gives way at the end of its present pass.
    if (!queued_.empty()) {
      std::string next = std::move(queued_);
      queued_.clear();
      play(next);
    } else if (c->loop && c->length > 0.0f) {
      while (time_ >= c->length) time_ -= c->length;
    } else {
      // The clip stays current at its end, so one queued later can start on the next update.
      time_ = c->length;
    }
  }
}

}  // namespace engine
