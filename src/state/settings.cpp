/*
 * Turns the store's whole numbers into the values the engine works with. Every value used here as
 * a gain, scale or table index comes through read, which first brings it into its setting's range.
 */
#include "state/settings.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "state/switches.h"

namespace wildpath::settings {

int read(engine::Preferences& prefs, engine::Log& log, const Setting& s) {
  int v = prefs.getInt(s.key);
  // A missing key reads 0 like a stored 0.
  if (v == 0 && !prefs.has(s.key)) return s.fallback;
  if (v >= s.min && v <= s.max) return v;
  int clamped = std::clamp(v, s.min, s.max);
  log.write(std::string("settings: ") + s.key + " " + std::to_string(v) + " is out of range " + std::to_string(s.min) +
            ".." + std::to_string(s.max) + ", using " + std::to_string(clamped));
  // Stored back so that the next read finds a value in range and logs nothing.
  prefs.setInt(s.key, clamped);
  return clamped;
}

void applyGraphics(engine::Engine& e) {
  e.renderSettings().quality = read(e.prefs(), e.log(), GraphicsQuality);
  e.renderSettings().resolutionScale = read(e.prefs(), e.log(), ResolutionScale) / 100.0f;
  constexpr float kUiSizes[] = {0.0f, 1.0f, 1.25f, 1.5f};
  // The table needs one entry for each value of UiSize's range, 0 to 3; a stored 2 gives 1.25.
  e.renderSettings().uiSize = kUiSizes[read(e.prefs(), e.log(), UiSize)];
}

// A switch that is off gives gain 0 and leaves the stored volume alone, so 60 plays at 0.6 again
// once it is on.
void applyAudio(engine::Engine& e) {
  auto& p = e.prefs();
  e.setAudioGain(engine::AudioGroup::Effects, soundOn(p) ? read(p, e.log(), EffectsVolume) / 100.0f : 0.0f);
  e.setAudioGain(engine::AudioGroup::Music, musicOn(p) ? read(p, e.log(), MusicVolume) / 100.0f : 0.0f);
}

double frameSeconds(engine::Preferences& prefs, engine::Log& log) {
  constexpr double kSeconds[] = {1.0 / 30.0, 1.0 / 60.0, 0.0};
  return kSeconds[read(prefs, log, FrameCap)];
}

int write(engine::Preferences& prefs, const Setting& s, int value) {
  int v = std::clamp(value, s.min, s.max);
  prefs.setInt(s.key, v);
  return v;
}

}  // namespace wildpath::settings
