// The engine's audio through OpenAL: each audio source gets an AL source, one-shots share a pool,
// and every clip is synthesised from its name the first time it plays. With no audio device the
// game runs silent and says so once in the log.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace engine {
class Log;
}

namespace backends {

class AlAudio : public engine::AudioBackend {
 public:
  explicit AlAudio(engine::Log& log);
  ~AlAudio() override;
  AlAudio(const AlAudio&) = delete;
  AlAudio& operator=(const AlAudio&) = delete;

  /// A device is open and sound is heard.
  bool available() const { return device_ != nullptr; }

  void sourceChanged(const engine::AudioSource& src) override;
  void oneShot(const engine::AudioSource* src, const engine::AudioClip& clip, float volume,
               engine::Vec3 position) override;
  void sourceRemoved(const engine::AudioSource& src) override;
  void mixChanged() override;

  /// Once a frame: the listener's pose, and positions of the spatial sources.
  void update(engine::Vec3 listener, engine::Vec3 forward, engine::Vec3 up);
  /// Clips synthesised so far.
  int clipCount() const { return static_cast<int>(buffers_.size()); }

 private:
  unsigned buffer(const engine::AudioClip& clip);
  struct Playing {
    unsigned source = 0;
    std::string clip;
  };
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<std::string, unsigned> buffers_;
  std::map<const engine::AudioSource*, Playing> sources_;
  std::vector<unsigned> pool_;
  size_t nextPooled_ = 0;
};

}  // namespace backends
