// The engine's audio through OpenAL: the device, the listener and the clips, each synthesised
// from its name the first time it plays. Each engine is heard through a mix of its own (AlMix):
// a replay watched again plays its engine's sound while the game's waits. With no audio device
// the game runs silent and says so once in the log.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace engine {
class Log;
}

namespace backends {

class AlMix;

class AlAudio {
 public:
  explicit AlAudio(engine::Log& log);
  ~AlAudio();
  AlAudio(const AlAudio&) = delete;
  AlAudio& operator=(const AlAudio&) = delete;

  /// A device is open and sound is heard.
  bool available() const { return device_ != nullptr; }

  /// Once a frame: the listener's pose, and the positions of every mix's spatial sources.
  void update(engine::Vec3 listener, engine::Vec3 forward, engine::Vec3 up);
  /// Clips synthesised so far.
  int clipCount() const { return static_cast<int>(buffers_.size()); }

 private:
  friend class AlMix;
  /// The clip's samples in an AL buffer, made the first time it is asked for.
  unsigned buffer(const engine::AudioClip& clip);
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<std::string, unsigned> buffers_;
  std::vector<AlMix*> mixes_;
};

}  // namespace backends
