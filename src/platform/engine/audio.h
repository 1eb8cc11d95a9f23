// Audio as the scripts see it: clips and sources. The engine keeps each source's state and
// play position; an AudioBackend (OpenAL on the desktop, nothing headless) makes the sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"

namespace engine {

/// A named sound. The desktop backend synthesises the samples from the name.
struct AudioClip {
  std::string name;
  float length = 1.0f;  ///< seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;
/// A clip by name and length.
ClipRef makeClip(std::string name, float length = 1.0f);

class AudioSource;

/// Which of the player's volumes a source follows: the music's or the sound effects'.
enum class AudioGroup { Effects, Music };

/// What a backend does with the sources; every call comes from the script thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A source started, stopped, paused or resumed, or its clip or volume changed.
  virtual void sourceChanged(const AudioSource&) {}
  /// A one-shot clip played on a source (or at a point when source is null).
  virtual void oneShot(const AudioSource* source, const AudioClip& clip, float volume, Vec3 position) {
    (void)source, (void)clip, (void)volume, (void)position;
  }
  /// A source is going away.
  virtual void sourceRemoved(const AudioSource&) {}
  /// A group's gain changed: every source's gain() is to be applied again.
  virtual void mixChanged() {}
};

class AudioSource : public Component {
 public:
  const ClassInfo& classInfo() const override;
  Component* cloneInto(ComponentStore& store) const override { return store.make<AudioSource>(*this); }
  static const ClassInfo& staticClass();

  ClipRef clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  /// Heard where it is (true) or everywhere at full volume (false).
  bool spatial = false;
  /// Playback rate (see setPitch).
  float pitch = 1.0f;
  /// The volume it follows; sound effects unless it is music.
  AudioGroup group = AudioGroup::Effects;

  void play();
  void stop();
  void pause();
  /// Resume a paused source, or start again from the top one that a stop cut off while it played
  /// (a game's pause stops every source); a source that ended or never played stays silent.
  void unPause();
  void playOneShot(const ClipRef& c, float volumeScale = 1.0f);
  void setClip(ClipRef c);
  void setVolume(float v);
  /// Playback rate: 1 as made, 2 an octave up (an engine revving).
  void setPitch(float p);
  /// The gain it is heard at: its volume times its group's gain.
  float gain() const;
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  /// Seconds into the clip.
  float time() const { return time_; }
  /// Name of the clip, "" without one.
  std::string clipName() const { return clip ? clip->name : std::string(); }
  /// Number of one-shots played on this source (tests read it).
  int oneShotCount() const { return oneShots_; }
  const std::string& lastOneShot() const { return lastOneShot_; }

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;
  /// Advances the play position on unscaled time; a clip that is not looped stops at its end.
  void update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  void changed();
  State state_ = State::Stopped;
  float time_ = 0.0f;
  bool cutOff_ = false;  ///< stopped by stop() while it played or was paused
  int oneShots_ = 0;
  std::string lastOneShot_;
};

}  // namespace engine
