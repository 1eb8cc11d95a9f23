// Clip names as the scenes give them, and what the synthesiser makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "backends/openal/clip_synth.h"

namespace {

using backends::ClipSynth;

TEST(ClipSynth, NamesChooseTheSound) {
  const std::pair<const char*, const char*> cases[] = {
      {"shot", "shot"},           {"bolt_start", "bolt"},    {"reload_end", "reload"},  {"impact", "impact"},
      {"click", "click"},         {"swipe", "swipe"},        {"menu_music", "music"},   {"ambience_meadow", "ambience"},
      {"ambience_snow", "wind"},  {"wind", "wind"},          {"roar_bear", "bear"},     {"howl_wolf", "wolf"},
      {"call_eagle", "eagle"},    {"call_pigeon", "pigeon"}, {"roar_lion", "lion"},     {"death_stag", "death"},
      {"engine_idle", "engine"},  {"Crocodile_Hiss", "crocodile"}, {"something", "blip"},
  };
  for (auto& [name, kind] : cases) EXPECT_EQ(ClipSynth::kindOf(name), kind) << name;
}

TEST(ClipSynth, LoopsFillTheirClipAndEffectsKeepTheirOwnLength) {
  auto music = ClipSynth::synthesize("menu_music", 32.0f);
  EXPECT_EQ(music.size(), static_cast<size_t>(32.0f * ClipSynth::kRate));
  auto shot = ClipSynth::synthesize("shot", 30.0f);
  EXPECT_LT(shot.size(), static_cast<size_t>(2 * ClipSynth::kRate));
  for (const char* name : {"shot", "click", "howl_wolf", "death_boar", "ambience_forest", "engine_idle", "unknown"}) {
    auto s = ClipSynth::synthesize(name, 4.0f);
    ASSERT_FALSE(s.empty()) << name;
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 8000) << name << " is nearly silent";
    EXPECT_EQ(ClipSynth::synthesize(name, 4.0f), s) << name << " differs between runs";
  }
}

}  // namespace
