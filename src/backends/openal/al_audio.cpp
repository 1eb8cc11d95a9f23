/*
 * Opens the default audio device, keeps one sample buffer per clip and moves the listener each
 * frame. Without a device the handles stay null, and both the frame update and the teardown return
 * at once.
 */
#include "backends/openal/al_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "backends/openal/al_mix.h"
#include "backends/openal/clip_synth.h"
#include "platform/engine/log.h"

namespace backends {

// The members are set only once the context is current, so a non-null device_ means that all three
// steps worked; a partial failure is undone here.
AlAudio::AlAudio(engine::Log& log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    log.write("No audio device: the game runs silent");
    return;
  }
  device_ = device;
  context_ = context;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Every mix has gone by now: their sources are the context's.
AlAudio::~AlAudio() {
  if (!device_) return;
  // Buffers go while the context is still current; after the next line these calls would have none
  // to act on.
  for (auto& [name, b] : buffers_) (void)name, alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// The key holds the length in whole tenths, cut off: 1.27 becomes "#12", so a later 1.22 of the
// same name gets the samples first made for 1.27.
unsigned AlAudio::buffer(const engine::AudioClip& clip) {
  std::string key = clip.name + "#" + std::to_string(static_cast<int>(clip.length * 10.0f));
  auto it = buffers_.find(key);
  if (it != buffers_.end()) return it->second;
  std::vector<int16_t> samples = ClipSynth::synthesize(clip.name, clip.length);
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               ClipSynth::kRate);
  buffers_[key] = b;
  return b;
}

void AlAudio::update(engine::Vec3 listener, engine::Vec3 forward, engine::Vec3 up) {
  if (!device_) return;
  // Our world is left-handed (+z forward), OpenAL's right-handed: z flips on the way in.
  float orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListener3f(AL_POSITION, listener.x, listener.y, -listener.z);
  alListenerfv(AL_ORIENTATION, orientation);
  for (AlMix* mix : mixes_) mix->place();
}

}  // namespace backends
