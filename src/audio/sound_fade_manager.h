// Fades the music source on its own object in or out when the scene starts and "Music" is on.
// Each step adds speed × the last frame's scaled duration, then waits a delay: both stand still
// at time scale 0, so a fade holds while the game is paused.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class SoundFadeManager : public engine::Component {
  WP_COMPONENT(SoundFadeManager)
 public:
  /// Fade in at start.
  bool FadeIn = false;
  /// Fade out at start (only when FadeIn is false).
  bool FadeOut = false;
  /// Volume gained per second of frame time during a fade-in.
  float FadeInSpeed = 1.0f;
  /// Volume lost per second of frame time during a fade-out.
  float FadeOutSpeed = 1.0f;
  /// Seconds between two fade-in steps.
  float FadeInDelay = 0.0f;
  /// Seconds between two fade-out steps.
  float FadeOutDelay = 0.0f;

  void start() override;

  /// Start a fade-in now (no switch test); nothing without a source taken at start.
  void SoundFadeIn();
  /// Start a fade-out now (no switch test); nothing without a source taken at start.
  void SoundFadeOut();

  static void describe(engine::ClassBuilder<SoundFadeManager>& c) {
    c.field("FadeIn", &SoundFadeManager::FadeIn, "fade in at start");
    c.field("FadeOut", &SoundFadeManager::FadeOut, "fade out at start when FadeIn is off");
    c.field("FadeInSpeed", &SoundFadeManager::FadeInSpeed, "volume gained per second of frame time");
    c.field("FadeOutSpeed", &SoundFadeManager::FadeOutSpeed, "volume lost per second of frame time");
    c.field("FadeInDelay", &SoundFadeManager::FadeInDelay, "seconds between fade-in steps");
    c.field("FadeOutDelay", &SoundFadeManager::FadeOutDelay, "seconds between fade-out steps");
    c.op("SoundFadeIn", &SoundFadeManager::SoundFadeIn, "start a fade-in of the music source");
    c.op("SoundFadeOut", &SoundFadeManager::SoundFadeOut, "start a fade-out of the music source");
  }

 private:
  engine::WeakRef<engine::AudioSource> audioSource;
};

}  // namespace wildpath
