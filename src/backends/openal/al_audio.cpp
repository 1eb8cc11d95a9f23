#include "backends/openal/al_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "backends/openal/clip_synth.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace backends {

namespace {
constexpr int kPoolSize = 24;

// Our world is left-handed (+z forward), OpenAL's right-handed: z flips on the way in.
void setPosition(ALuint s, engine::Vec3 p) { alSource3f(s, AL_POSITION, p.x, p.y, -p.z); }

void placeSource(ALuint s, const engine::AudioSource& src) {
  if (src.spatial && src.object_) {
    engine::Vec3 p = src.object().transform().position();
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    setPosition(s, p);
  } else {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}
}  // namespace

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
  pool_.resize(kPoolSize);
  alGenSources(kPoolSize, pool_.data());
  for (ALuint s : pool_) {
    alSourcef(s, AL_REFERENCE_DISTANCE, 15.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.6f);
  }
}

AlAudio::~AlAudio() {
  if (!device_) return;
  for (auto& [src, p] : sources_) (void)src, alDeleteSources(1, &p.source);
  if (!pool_.empty()) alDeleteSources(static_cast<ALsizei>(pool_.size()), pool_.data());
  for (auto& [name, b] : buffers_) (void)name, alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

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

void AlAudio::sourceChanged(const engine::AudioSource& src) {
  if (!device_) return;
  auto& p = sources_[&src];
  if (!p.source) {
    alGenSources(1, &p.source);
    alSourcef(p.source, AL_REFERENCE_DISTANCE, 15.0f);
    alSourcef(p.source, AL_ROLLOFF_FACTOR, 0.6f);
  }
  ALuint s = p.source;
  alSourcef(s, AL_GAIN, src.gain());
  alSourcef(s, AL_PITCH, std::clamp(src.pitch, 0.25f, 4.0f));
  alSourcei(s, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
  placeSource(s, src);
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  std::string clip = src.clipName();
  if (src.isPlaying()) {
    // play() puts the engine's play position back to 0: start (again) from the top.
    bool restart = clip != p.clip || src.time() == 0.0f || state == AL_STOPPED || state == AL_INITIAL;
    if (state == AL_PAUSED && src.time() > 0.0f && clip == p.clip) {
      alSourcePlay(s);
    } else if (restart && src.clip) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(*src.clip)));
      alSourcePlay(s);
    }
  } else if (src.isPaused()) {
    if (state == AL_PLAYING) alSourcePause(s);
  } else if (state == AL_PLAYING || state == AL_PAUSED) {
    alSourceStop(s);
  }
  p.clip = clip;
}

void AlAudio::mixChanged() {
  if (!device_) return;
  for (const auto& [src, p] : sources_)
    if (p.source) alSourcef(p.source, AL_GAIN, src->gain());
}

void AlAudio::oneShot(const engine::AudioSource* src, const engine::AudioClip& clip, float volume,
                      engine::Vec3 position) {
  if (!device_ || pool_.empty()) return;
  // Take a free pooled source, else the oldest one.
  ALuint s = 0;
  for (size_t k = 0; k < pool_.size(); ++k) {
    ALuint c = pool_[(nextPooled_ + k) % pool_.size()];
    ALint state = AL_STOPPED;
    alGetSourcei(c, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      s = c;
      nextPooled_ = (nextPooled_ + k + 1) % pool_.size();
      break;
    }
  }
  if (!s) {
    s = pool_[nextPooled_];
    nextPooled_ = (nextPooled_ + 1) % pool_.size();
  }
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(clip)));
  alSourcef(s, AL_GAIN, std::max(0.0f, volume));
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

void AlAudio::sourceRemoved(const engine::AudioSource& src) {
  auto it = sources_.find(&src);
  if (it == sources_.end()) return;
  if (device_) {
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
  }
  sources_.erase(it);
}

void AlAudio::update(engine::Vec3 listener, engine::Vec3 forward, engine::Vec3 up) {
  if (!device_) return;
  float orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListener3f(AL_POSITION, listener.x, listener.y, -listener.z);
  alListenerfv(AL_ORIENTATION, orientation);
  for (auto& [src, p] : sources_)
    if (src->spatial && src->isPlaying()) placeSource(p.source, *src);
}

}  // namespace backends
