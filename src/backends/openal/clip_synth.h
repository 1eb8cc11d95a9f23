// Makes the game's sounds in code from a clip's name: the rifle (shot, bolt, reload), impacts,
// clicks and swipes, each species' call, bird calls, menu music and level ambience. Names are
// matched by the words they contain ("Stag_Call", "shot_01"); anything else gets a soft blip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backends {

class ClipSynth {
 public:
  static constexpr int kRate = 22050;

  /// What a name is synthesised as ("shot", "wolf", "music", ... or "blip").
  static std::string kindOf(std::string_view clipName);
  /// Mono 16-bit samples at kRate. `length` is the clip's length in seconds: music and ambience
  /// fill it (they loop), effects keep their natural length.
  static std::vector<int16_t> synthesize(std::string_view clipName, float length);
};

}  // namespace backends
