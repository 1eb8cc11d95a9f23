// One engine's sound through an AlAudio device: an AL source for each of its audio sources and a
// pool for its one-shots. The mix can be held (everything it plays pauses where it is) and let go
// again, and can play faster or slower; when it goes, whatever it plays stops at once. A change of
// the engine's gains reaches every sound it plays, the one-shots in flight too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace backends {

class AlAudio;

class AlMix : public engine::AudioBackend {
 public:
  /// Heard through `audio`, which outlives the mix.
  explicit AlMix(AlAudio& audio);
  ~AlMix() override;
  AlMix(const AlMix&) = delete;
  AlMix& operator=(const AlMix&) = delete;

  void sourceChanged(const engine::AudioSource& src) override;
  void oneShot(const engine::AudioSource* src, const engine::AudioClip& clip, float volume,
               engine::Vec3 position) override;
  void sourceRemoved(const engine::AudioSource& src) override;
  /// The sources take their gains again; each one-shot in flight follows its group's gain (one
  /// silenced stays silent to its end: a moment's sound is not owed for later).
  void mixChanged() override;

  /// Pauses everything it plays where it is; one-shots asked for meanwhile are dropped.
  void hold();
  /// Plays on what hold() paused, and starts the sources the engine started meanwhile.
  void release();
  bool held() const { return held_; }
  /// Plays at `rate` times its pace (every source's pitch times it): a replay watched at 2× is
  /// heard at 2×.
  void setRate(float rate);
  float rate() const { return rate_; }
  /// Its AL sources that are playing now (its sources' and its one-shots').
  int playing() const;
  /// Those of them playing at a gain above 0: what the player hears.
  int heard() const;

  /// The spatial sources follow their objects (AlAudio::update calls it once a frame).
  void place();

 private:
  struct Voice {
    unsigned source = 0;
    std::string clip;   ///< the clip its AL buffer holds
    bool owed = false;  ///< paused by hold(), or changed while held: release() applies it
  };
  /// A pooled AL source and the one-shot it last played: whose gain it follows, and that gain as
  /// it was last applied to it.
  struct OneShot {
    unsigned source = 0;
    const engine::Engine* engine = nullptr;
    engine::AudioGroup group = engine::AudioGroup::Effects;
    float groupGain = 1.0f;
  };
  void apply(const engine::AudioSource& src, Voice& v);
  OneShot& freeOneShot();
  AlAudio& audio_;
  std::map<const engine::AudioSource*, Voice> voices_;
  std::vector<OneShot> pool_;
  size_t nextPooled_ = 0;
  /// The one-shots hold() paused.
  std::vector<unsigned> heldOneShots_;
  bool held_ = false;
  float rate_ = 1.0f;
};

}  // namespace backends
