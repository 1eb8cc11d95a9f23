// Legacy animation by clip name: play, cross-fade, queue, per-clip speed. The engine advances
// the play time; the renderer poses models from the clip that plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"

namespace engine {

class Animation : public Component {
 public:
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<Animation>(*this); }
  static const ClassInfo& staticClass();

  struct Clip {
    std::string name;
    float length = 1.0f;  ///< seconds at speed 1
    float speed = 1.0f;
    bool loop = true;
  };

  /// Add a clip the component can play.
  void addClip(std::string name, float length = 1.0f, bool loop = true);
  bool hasClip(std::string_view name) const { return find(name) != nullptr; }
  /// Play a clip from its start, or keep it going if it already plays; false if there is no such clip.
  bool play(std::string_view name);
  /// No clip: what clipIndex gives for a name it lacks.
  static constexpr size_t kNoClip = ~size_t{0};
  /// Where a clip sits in clips(), kNoClip if there is none; clips are never taken away, so a
  /// script that plays its clips every frame finds them once.
  size_t clipIndex(std::string_view name) const;
  /// Whether play(clip) would change nothing: it plays, with no fade or queued clip.
  bool settledOn(size_t clip) const {
    return clip == currentClip_ && !current_.empty() && fadeLength_ == 0.0f && queued_.empty();
  }
  /// play() for the clip at an index from clipIndex; false for kNoClip.
  bool play(size_t clip);
  /// setSpeed() for the clip at an index from clipIndex; nothing for kNoClip.
  void setSpeed(size_t clip, float speed);
  /// Fade from the current clip to this one over `fade` seconds; false if there is no such clip.
  bool crossFade(std::string_view name, float fade);
  /// Play this clip once the current one ends (at once if nothing plays).
  bool playQueued(std::string_view name);
  /// Set a clip's playback speed (applies from now on, also while it plays).
  void setSpeed(std::string_view name, float speed);
  float speed(std::string_view name) const;

  /// The clip that plays now, "" if none.
  const std::string& current() const { return current_; }
  /// Seconds of clip time played of the current clip.
  float clipTime() const { return time_; }
  /// 0..1 weight of the current clip during a cross-fade (1 when no fade runs).
  float blend() const;
  const std::string& previous() const { return previous_; }
  bool isPlaying(std::string_view name) const { return current_ == name; }
  const std::vector<Clip>& clips() const { return clips_; }

  void update() override;

 private:
  const Clip* find(std::string_view name) const;
  Clip* find(std::string_view name);
  std::vector<Clip> clips_;
  std::string current_;
  size_t currentClip_ = 0;  // where current_ sits in clips_ (clips are only ever added)
  std::string previous_;
  std::string queued_;
  float time_ = 0.0f;
  float fadeLength_ = 0.0f;
  float fadeTime_ = 0.0f;
};

}  // namespace engine
