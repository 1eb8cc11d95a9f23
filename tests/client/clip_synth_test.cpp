// Clip names as the scenes give them, and what the synthesiser makes of them.
#include "backends/openal/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

using backends::ClipSynth;

TEST(ClipSynth, NamesChooseTheSound) {
  const std::pair<const char*, const char*> cases[] = {
      {"shot", "shot"},          {"bolt_start", "bolt"},
      {"reload_end", "reload"},  {"impact", "impact"},
      {"click", "click"},        {"swipe", "swipe"},
      {"menu_music", "music"},   {"ambience_meadow", "ambience"},
      {"ambience_snow", "wind"}, {"wind", "wind"},
      {"roar_bear", "bear"},     {"howl_wolf", "wolf"},
      {"call_eagle", "eagle"},   {"call_pigeon", "pigeon"},
      {"roar_lion", "lion"},     {"death_stag", "death"},
      {"engine_idle", "engine"}, {"Crocodile_Hiss", "crocodile"},
      {"something", "blip"},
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
    EXPECT_GT(peak, 1000) << name << " is nearly silent";
    EXPECT_EQ(ClipSynth::synthesize(name, 4.0f), s) << name << " differs between runs";
  }
}

// Loudness of a stretch of a clip in dB below full scale (RMS), and the loudest 300 ms of it.
double rmsDb(const std::vector<int16_t>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * ClipSynth::kRate), b = std::min(s.size(), size_t(to * ClipSynth::kRate));
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return b > a ? 10.0 * std::log10(sum / double(b - a) + 1e-12) : -120.0;
}
double loudestDb(const std::vector<int16_t>& s) {
  double best = -120.0;
  for (double t = 0.0; t + 0.3 <= s.size() / double(ClipSynth::kRate) + 1e-9; t += 0.05)
    best = std::max(best, rmsDb(s, t, t + 0.3));
  return s.size() < ClipSynth::kRate * 0.3 ? rmsDb(s, 0, 1) : best;
}
double peakDb(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return 20.0 * std::log10(peak / 32768.0);
}

// The mix by role: the shot near full scale and loudest by far, then the other effects (calls and
// death cries among them), then the ambience and the music: the menu's music alone is heard as
// loud as a level's beds.
TEST(ClipSynth, EachKindSitsAtItsRoleInTheMix) {
  const auto shot = ClipSynth::synthesize("shot", 0.9f);
  EXPECT_GT(peakDb(shot), -3.0);
  const double shotLoud = loudestDb(shot);
  std::map<std::string, double> loud;
  for (const char* name :
       {"impact", "bolt_start", "reload_end", "click", "roar_bear", "howl_wolf", "call_eagle", "call_crow",
        "death_stag", "death_eagle", "ambience_meadow", "ambience_snow", "wind", "menu_music", "engine_idle"}) {
    const auto clip = ClipSynth::synthesize(name, 12.0f);
    loud[name] = loudestDb(clip);
    EXPECT_LT(peakDb(clip), -8.0) << name << " peaks near the shot";
    EXPECT_GE(shotLoud - loud[name], 11.0) << name << " is within 11 dB of the shot";
  }
  for (const char* effect : {"impact", "roar_bear", "call_eagle", "death_stag"})
    for (const char* bed : {"ambience_meadow", "ambience_snow", "wind"})
      EXPECT_GE(loud[effect] - loud[bed], 5.0) << effect << " over " << bed;
  for (const char* bed : {"ambience_meadow", "ambience_snow", "wind"})
    EXPECT_NEAR(loud["menu_music"], loud[bed], 2.0) << bed;
}

// The shot has weight, an echo off the terrain after its first blast, and a tail that dies away.
TEST(ClipSynth, TheShotHasBodyAnEchoAndATail) {
  const auto shot = ClipSynth::synthesize("shot", 0.9f);
  double low = 0.0, all = 0.0, y = 0.0;
  const double a = 1.0 - std::exp(-2.0 * 3.14159265 * 150.0 / ClipSynth::kRate);
  for (int16_t v : shot) {
    const double x = v / 32768.0;
    y += a * (x - y);
    low += y * y, all += x * x;
  }
  EXPECT_GT(low / all, 0.5) << "most of the shot's energy lies below 150 Hz";
  EXPECT_GT(rmsDb(shot, 0.38, 0.45), rmsDb(shot, 0.30, 0.37) + 6.0) << "the echo comes back after a gap";
  EXPECT_GT(rmsDb(shot, 1.2, 1.5), -60.0);
  EXPECT_LT(rmsDb(shot, 1.2, 1.5), rmsDb(shot, 0.0, 0.3) - 30.0);
}

}  // namespace
