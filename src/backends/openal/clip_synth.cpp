/*
 * Makes every clip from arithmetic alone: a clip's name is reduced to a kind, the kind picks a
 * recipe, and the recipe adds tones and noise bursts into a buffer of float samples. synthesize()
 * runs that path, then scales the result to the loudness and peak that levelOf() gives the kind
 * and converts it to 16-bit samples. The recipes can therefore exceed full scale and need only get
 * the balance of their own layers right. Noise starts from fixed seeds, so the same name and
 * length give the same samples.
 */
#include "backends/openal/clip_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace backends {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRateF = static_cast<float>(ClipSynth::kRate);

// A small deterministic noise source (no std::rand: every run sounds the same).
struct Noise {
  uint32_t s = 0x12345678u;
  float next() {
    // A linear congruential step; the unsigned product wraps at 32 bits, which the sequence relies
    // on.
    s = s * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 run from 0 to just under 2, so the result lies in -1 up to
    // but not including 1.
    return static_cast<float>(s >> 8) / float(1 << 23) - 1.0f;
  }
};

// A one-pole filter: each sample moves y by the share a of its distance to the input, and a higher
// cutoff gives a larger share. It remembers y between calls, so every separate sound needs a
// filter of its own.
struct LowPass {
  float a, y = 0.0f;
  explicit LowPass(float cutoff) : a(1.0f - std::exp(-2.0f * kPi * cutoff / kRateF)) {}
  float operator()(float x) { return y += a * (x - y); }
};

// Runs from -1 to 1 once per unit of phase: 0.25 gives 0.5, and 0.75 gives -0.5.
float saw(float phase) { return 2.0f * (phase - std::floor(phase + 0.5f)); }

using Buffer = std::vector<float>;

// The floor of 0.01 s keeps a zero or negative length from giving an empty buffer or a huge size.
Buffer make(float seconds) { return Buffer(static_cast<size_t>(std::max(seconds, 0.01f) * kRateF), 0.0f); }

// Add a tone whose frequency and loudness follow functions of time (a call, a hoot, a chord note).
void tone(Buffer& b, float start, float dur, const std::function<float(float)>& freq,
          const std::function<float(float)>& amp, float sawMix = 0.0f, float noiseMix = 0.0f, float cutoff = 4000.0f) {
  Noise n;
  LowPass lp(cutoff);
  float phase = 0.0f;
  size_t s0 = static_cast<size_t>(start * kRateF), count = static_cast<size_t>(dur * kRateF);
  // A tone that runs past the end of the buffer is cut there, so callers needn't fit it exactly.
  for (size_t i = 0; i < count && s0 + i < b.size(); ++i) {
    // freq and amp are given u, the share of the tone gone by from 0 to 1, not seconds.
    float t = i / kRateF, u = t / dur;
    // Phase is summed sample by sample because the frequency moves: computing it as frequency
    // times time would make the wave jump during a glide. Dropping the whole turns keeps the float
    // precise in long tones.
    phase += freq(u) / kRateF;
    phase -= std::floor(phase);
    float v = std::sin(2 * kPi * phase) * (1 - sawMix) + saw(phase) * sawMix + n.next() * noiseMix;
    // The loudness is applied after the filter, so the envelope's shape isn't smeared by it.
    b[s0 + i] += lp(v) * amp(u);
  }
}

// Add a burst of filtered noise with an exponential decay (shots, thuds, clicks).
void burst(Buffer& b, float start, float dur, float decay, float cutoff, float gain, uint32_t seed = 7) {
  // Unlike the curves given to tone(), decay is per second: at 80, a burst is down to about 0.45
  // of its start after 0.01 s. Layers that overlap take different seeds, or their noise would be
  // the same sequence and merge into one.
  Noise n{seed};
  LowPass lp(cutoff);
  size_t s0 = static_cast<size_t>(start * kRateF), count = static_cast<size_t>(dur * kRateF);
  for (size_t i = 0; i < count && s0 + i < b.size(); ++i)
    b[s0 + i] += lp(n.next()) * gain * std::exp(-decay * i / kRateF);
}

// Attack and release are shares of the tone's length. With 0.1 and 0.3 over 1.7 s, it rises for
// 0.17 s and falls over the last 0.51 s; at u = 0.85 the loudness is 0.5.
std::function<float(float)> envelope(float attack, float release) {
  return [=](float u) {
    if (u < attack) return u / attack;
    if (u > 1.0f - release) return std::max(0.0f, (1.0f - u) / release);
    return 1.0f;
  };
}

std::function<float(float)> glide(float from, float to) {
  return [=](float u) { return from + (to - from) * u; };
}

// A rifle shot: the muzzle's crack, the boom that gives it weight, a rolling tail, and two echoes
// thrown back by the ground and the far tree line, duller and later.
Buffer gunshot() {
  Buffer dry = make(0.9f);
  burst(dry, 0.0f, 0.012f, 120.0f, 9000.0f, 1.0f, 3);                                               // crack
  tone(dry, 0.0f, 0.45f, glide(70.0f, 34.0f), [](float u) { return std::exp(-u * 5.0f) * 1.4f; });  // boom
  burst(dry, 0.0f, 0.9f, 11.0f, 2200.0f, 1.0f, 5);                                                  // body
  burst(dry, 0.0f, 0.9f, 4.0f, 450.0f, 0.9f, 9);                                                    // rumble
  // The mix goes into a second buffer so that the echoes below repeat the dry shot alone, not each
  // other. The last one starts at 0.86 s and lasts 0.9 s, which fits in the 1.9 s.
  Buffer b = make(1.9f);
  for (size_t i = 0; i < dry.size(); ++i) b[i] += dry[i];
  // The echoes, low-passed: the ground and the trees give back less of the highs.
  const std::pair<float, float> echoes[] = {{0.38f, 0.2f}, {0.86f, 0.1f}};
  for (auto [delay, gain] : echoes) {
    // Made anew for each echo, so none starts with what the filter held at the end of the one
    // before.
    LowPass lp(900.0f);
    const size_t at = static_cast<size_t>(delay * kRateF);
    for (size_t i = 0; i < dry.size() && at + i < b.size(); ++i) b[at + i] += lp(dry[i]) * gain;
  }
  // The tail that follows them out.
  burst(b, 0.05f, 1.85f, 2.2f, 300.0f, 0.22f, 13);
  // Saturated a little, as a real report is: louder for the same peak.
  for (float& v : b) v = std::tanh(v * 1.6f);
  return b;
}

// The 0.15 s added leaves room after the last click: two clicks 0.28 s apart make 0.71 s. The seed
// changes with k so the clicks don't sound identical.
Buffer clack(int count, float gap) {
  Buffer b = make(gap * count + 0.15f);
  for (int k = 0; k < count; ++k) {
    burst(b, k * gap, 0.06f, 80.0f, 7000.0f, 0.7f, 11 + k);
    tone(
        b, k * gap, 0.05f, [](float) { return 2400.0f; }, [](float u) { return (1 - u) * 0.25f; });
  }
  return b;
}

Buffer music(float len) {
  // A calm loop: A minor, F, C, G; a plucked arpeggio over soft pads, 84 beats a minute.
  len = std::max(len, 8.0f);
  Buffer b = make(len);
  const float beat = 60.0f / 84.0f;
  const float chords[4][3] = {
      {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}, {196.0f, 261.63f, 329.63f}, {196.0f, 246.94f, 293.66f}};
  int bar = 0;
  // Only whole bars are laid down. A bar is about 2.86 s, so 12 s holds four of them, and what
  // remains has just the tail of the last notes. The 0.001 forgives rounding when the bars fit
  // exactly.
  for (float t = 0.0f; t + beat * 4 <= len + 0.001f; t += beat * 4, ++bar) {
    const float* c = chords[bar % 4];
    // The pad holds the bar's three notes an octave below the arpeggio's.
    for (int k = 0; k < 3; ++k)
      tone(
          b, t, beat * 4, [f = c[k] * 0.5f](float) { return f; }, envelope(0.2f, 0.3f), 0.3f, 0.0f, 900.0f);
    // Eight notes half a beat apart walk the chord in turn, the last four an octave up. Each lasts
    // 0.9 of a beat, so it rings on under the next.
    for (int s = 0; s < 8; ++s) {
      float f = c[s % 3] * (s >= 4 ? 2.0f : 1.0f);
      tone(
          b, t + s * beat * 0.5f, beat * 0.9f, [f](float) { return f; },
          [](float u) { return std::exp(-u * 5.0f) * 0.5f; }, 0.15f);
    }
  }
  for (float& v : b) v *= 0.45f;
  return b;
}

Buffer ambience(float len, bool winter) {
  len = std::max(len, 8.0f);
  Buffer b = make(len);
  Noise n{99};
  LowPass lp(winter ? 500.0f : 300.0f), slow(0.3f);
  for (size_t i = 0; i < b.size(); ++i) {
    // The wind swells and sinks once every 7 s, its loudness moving between 0.4 and 1 of its full
    // value.
    float gust = 0.5f + 0.5f * std::sin(2 * kPi * i / kRateF / 7.0f);
    b[i] = lp(n.next()) * (winter ? 0.6f : 0.35f) * (0.4f + 0.6f * gust);
    (void)slow;
  }
  // Bird chirps in threes, left out in winter. The gap depends on t, so it varies between 2.3 and
  // 3.8 s yet is the same on every run: from 1.0 s the next group comes at 3.5 s.
  if (!winter)
    for (float t = 1.0f; t < len - 1.0f; t += 2.3f + std::fmod(t * 1.7f, 1.5f))
      for (int k = 0; k < 3; ++k)
        tone(b, t + k * 0.12f, 0.09f, glide(3200.0f + 300.0f * k, 2600.0f), envelope(0.2f, 0.5f), 0.0f, 0.0f, 8000.0f);
  // Fade the seam so the loop does not click.
  size_t fade = std::min(b.size() / 4, static_cast<size_t>(0.05f * kRateF));
  // Both ends go down to 0, so the last sample meets the first without a jump. Limiting the fade
  // to a quarter of the clip keeps the two from overlapping.
  for (size_t i = 0; i < fade; ++i) {
    float k = float(i) / fade;
    b[i] *= k;
    b[b.size() - 1 - i] *= k;
  }
  return b;
}

Buffer call(const std::string& kind) {
  Buffer b;
  if (kind == "stag") {
    b = make(1.8f);
    tone(
        b, 0.0f, 1.7f, [](float u) { return 140.0f - 50.0f * u + 10.0f * std::sin(u * 30.0f); }, envelope(0.1f, 0.3f),
        0.7f, 0.08f, 1500.0f);
  } else if (kind == "bear") {
    b = make(1.4f);
    tone(
        b, 0.0f, 1.3f, [](float u) { return 75.0f + 10.0f * std::sin(u * 40.0f); }, envelope(0.15f, 0.3f), 0.8f, 0.35f,
        900.0f);
  } else if (kind == "wolf") {
    b = make(2.6f);
    tone(
        b, 0.0f, 2.5f,
        [](float u) {
          // The howl climbs from 420 to 690 Hz in its first 0.3, then sinks to 564. Both halves
          // give 690 where they meet, so changing one means changing the other.
          return (u < 0.3f ? 420.0f + 900.0f * u : 690.0f - 180.0f * (u - 0.3f)) + 6.0f * std::sin(u * 60.0f);
        },
        envelope(0.15f, 0.35f), 0.1f, 0.01f, 3000.0f);
  } else if (kind == "boar") {
    b = make(1.0f);
    for (int k = 0; k < 3; ++k)
      tone(
          b, k * 0.3f, 0.18f, [](float) { return 130.0f; }, envelope(0.1f, 0.5f), 0.9f, 0.4f, 1200.0f);
  } else if (kind == "hippo") {
    b = make(1.6f);
    for (int k = 0; k < 4; ++k) tone(b, k * 0.35f, 0.3f, glide(80.0f, 60.0f), envelope(0.1f, 0.4f), 0.9f, 0.2f, 700.0f);
  } else if (kind == "rhino") {
    b = make(0.8f);
    burst(b, 0.0f, 0.7f, 5.0f, 1500.0f, 0.9f, 17);
    tone(b, 0.0f, 0.5f, glide(110.0f, 80.0f), envelope(0.05f, 0.5f), 0.6f, 0.0f, 600.0f);
  } else if (kind == "crocodile") {
    b = make(1.2f);
    burst(b, 0.0f, 1.2f, 2.0f, 6000.0f, 0.6f, 23);
    tone(
        b, 0.2f, 0.8f, [](float) { return 55.0f; }, envelope(0.2f, 0.4f), 0.9f, 0.1f, 400.0f);
  } else if (kind == "lion") {
    b = make(2.2f);
    // Pitch and loudness both swell toward the middle, and the loudness is 0 at either end, so no
    // envelope is needed.
    tone(
        b, 0.0f, 2.1f, [](float u) { return 95.0f + 40.0f * std::sin(u * kPi) + 8.0f * std::sin(u * 70.0f); },
        [](float u) { return std::sin(u * kPi) * (0.7f + 0.3f * u); }, 0.85f, 0.3f, 1400.0f);
  } else if (kind == "eagle") {
    b = make(0.9f);
    for (int k = 0; k < 2; ++k)
      tone(b, k * 0.4f, 0.35f, glide(3100.0f, 2200.0f), envelope(0.05f, 0.5f), 0.2f, 0.05f, 7000.0f);
  } else if (kind == "owl") {
    b = make(1.6f);
    tone(b, 0.0f, 0.35f, glide(400.0f, 380.0f), envelope(0.2f, 0.4f), 0.0f, 0.02f, 1200.0f);
    tone(b, 0.6f, 0.8f, glide(420.0f, 370.0f), envelope(0.1f, 0.5f), 0.0f, 0.02f, 1200.0f);
  } else if (kind == "duck") {
    b = make(0.9f);
    for (int k = 0; k < 3; ++k)
      tone(b, k * 0.25f, 0.16f, glide(300.0f, 240.0f), envelope(0.05f, 0.4f), 0.9f, 0.05f, 2000.0f);
  } else if (kind == "pigeon") {
    b = make(1.3f);
    // The loudness pulses about four times over the call, which gives the coo its throb.
    tone(
        b, 0.0f, 1.2f, [](float u) { return 300.0f + 40.0f * std::sin(u * 12.0f); },
        [](float u) { return 0.5f + 0.5f * std::sin(u * 25.0f); }, 0.0f, 0.0f, 1000.0f);
  } else if (kind == "crow") {
    b = make(1.0f);
    for (int k = 0; k < 2; ++k)
      tone(b, k * 0.45f, 0.3f, glide(620.0f, 480.0f), envelope(0.05f, 0.4f), 0.8f, 0.25f, 2500.0f);
  } else {
    // A creature's death cry: a falling, breaking call.
    b = make(0.9f);
    tone(b, 0.0f, 0.85f, glide(500.0f, 150.0f), envelope(0.05f, 0.5f), 0.6f, 0.2f, 2000.0f);
  }
  return b;
}

bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// Where a kind sits in the mix: the loudness of its loudest 300 ms (RMS) and a ceiling for its
// peak, in dB below full scale. The shot is the loudest thing in the game; the other effects sit
// well under it, then the ambience and the music, which the menu plays alone as loud as a level's
// beds.
struct RoleLevel {
  float rmsDb;
  float peakDb;
};

RoleLevel levelOf(const std::string& kind) {
  if (kind == "shot") return {-9.0f, -0.5f};
  if (kind == "music") return {-27.0f, -16.0f};
  if (kind == "ambience" || kind == "wind") return {-28.0f, -16.0f};
  if (kind == "engine") return {-27.0f, -16.0f};
  if (kind == "click" || kind == "swipe" || kind == "blip") return {-24.0f, -12.0f};
  // Impacts, the bolt and reload, the win and loss chimes, every creature's call and death cry.
  return {-21.0f, -9.0f};
}

// Slides a 0.3 s window along the clip, keeping a running sum of squares instead of adding up each
// window afresh. A clip shorter than that is measured whole.
float loudestRms(const Buffer& b) {
  const size_t window = std::min(b.size(), static_cast<size_t>(0.3f * kRateF));
  if (window == 0) return 0.0f;
  // Doubles, because the adding and subtracting over a long clip would let float rounding pile up.
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    sum += double(b[i]) * b[i];
    if (i >= window) sum -= double(b[i - window]) * b[i - window];
    // Sums count only once the window is full.
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(best / window));
}

}  // namespace

std::string ClipSynth::kindOf(std::string_view clipName) {
  std::string n(clipName);
  // Taken as unsigned char, since std::tolower is undefined for a negative char.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  // The first word found in the name wins, so order matters: a word must come before any shorter
  // one it contains. That is why "howl" stands before "owl", "pigeon" before "pig", and "wind" and
  // "winter" before "win". Likewise "rifle_reload" is a reload, because that word comes before
  // "rifle".
  static const std::pair<const char*, const char*> words[] = {{"music", "music"},     {"menu", "music"},
                                                              {"theme", "music"},     {"wind", "wind"},
                                                              {"winter", "wind"},     {"snow", "wind"},
                                                              {"ambien", "ambience"}, {"forest", "ambience"},
                                                              {"nature", "ambience"}, {"background", "ambience"},
                                                              {"reload", "reload"},   {"bolt", "bolt"},
                                                              {"shot", "shot"},       {"fire", "shot"},
                                                              {"gun", "shot"},        {"rifle", "shot"},
                                                              {"impact", "impact"},   {"hit", "impact"},
                                                              {"thud", "impact"},     {"click", "click"},
                                                              {"button", "click"},    {"tap", "click"},
                                                              {"swipe", "swipe"},     {"whoosh", "swipe"},
                                                              {"win", "win"},         {"complete", "win"},
                                                              {"success", "win"},     {"lose", "lose"},
                                                              {"fail", "lose"},       {"over", "lose"},
                                                              {"stag", "stag"},       {"deer", "stag"},
                                                              {"bear", "bear"},       {"wolf", "wolf"},
                                                              {"howl", "wolf"},       {"boar", "boar"},
                                                              {"pigeon", "pigeon"},   {"pig", "boar"},
                                                              {"hippo", "hippo"},     {"rhino", "rhino"},
                                                              {"croc", "crocodile"},  {"lion", "lion"},
                                                              {"roar", "lion"},       {"eagle", "eagle"},
                                                              {"owl", "owl"},         {"duck", "duck"},
                                                              {"crow", "crow"},       {"bird", "ambience"}};
  // A death cry is a cry whatever the species; the species only sets its pitch.
  if (has(n, "death") || has(n, "dead") || has(n, "die")) return "death";
  if (has(n, "engine") || has(n, "motor")) return "engine";
  for (auto& [w, kind] : words)
    if (has(n, w)) return kind;
  return "blip";
}

// Only music, ambience, wind and engine follow the length asked for, and they have minimums of
// their own; the other kinds have fixed lengths, so the result may be shorter or longer than the
// request.
std::vector<int16_t> ClipSynth::synthesize(std::string_view clipName, float length) {
  std::string kind = kindOf(clipName);
  Buffer b;
  if (kind == "shot")
    b = gunshot();
  else if (kind == "bolt")
    b = clack(2, 0.28f);
  else if (kind == "reload")
    b = clack(3, 0.35f);
  else if (kind == "impact") {
    b = make(0.3f);
    burst(b, 0.0f, 0.3f, 25.0f, 1200.0f, 0.9f, 31);
    tone(b, 0.0f, 0.2f, glide(110.0f, 60.0f), [](float u) { return (1 - u) * 0.8f; });
  } else if (kind == "click") {
    b = make(0.06f);
    tone(
        b, 0.0f, 0.05f, [](float) { return 1800.0f; }, [](float u) { return std::exp(-u * 8.0f) * 0.6f; });
  } else if (kind == "swipe") {
    b = make(0.3f);
    Noise n{41};
    for (size_t i = 0; i < b.size(); ++i) {
      float u = float(i) / b.size();
      // Half a sine over the clip: silent at both ends, loudest in the middle.
      b[i] = n.next() * std::sin(u * kPi) * 0.35f;
    }
    LowPass lp(3000.0f);
    for (float& v : b) v = lp(v);
  } else if (kind == "music")
    b = music(length);
  else if (kind == "ambience")
    b = ambience(length, false);
  else if (kind == "wind")
    b = ambience(length, true);
  else if (kind == "win") {
    b = make(1.2f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.15 s apart but ring for 0.5 s, so they overlap into a chord; the last ends at
    // 0.95 s.
    for (int k = 0; k < 4; ++k)
      tone(
          b, k * 0.15f, 0.5f, [f = notes[k]](float) { return f; }, [](float u) { return std::exp(-u * 4.0f) * 0.5f; },
          0.2f);
  } else if (kind == "lose") {
    b = make(1.4f);
    const float notes[] = {392.0f, 349.23f, 311.13f, 261.63f};
    for (int k = 0; k < 4; ++k)
      tone(
          b, k * 0.25f, 0.5f, [f = notes[k]](float) { return f; }, [](float u) { return std::exp(-u * 3.0f) * 0.5f; },
          0.3f);
  } else if (kind == "death") {
    // Pitched by who cries: a bear low, a stag higher, a bird shrill.
    std::string n(clipName);
    // The name is read again because kindOf() returned only "death" and dropped the species.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
    float top = 420.0f, bottom = 150.0f;
    for (const char* big : {"bear", "hippo", "rhino", "lion", "croc", "boar"})
      if (has(n, big)) top = 200.0f, bottom = 60.0f;
    for (const char* bird : {"eagle", "owl", "duck", "pigeon", "crow"})
      if (has(n, bird)) top = 1800.0f, bottom = 700.0f;
    b = make(0.9f);
    tone(b, 0.0f, 0.85f, glide(top, bottom), envelope(0.05f, 0.5f), 0.6f, 0.2f, 2500.0f);
  } else if (kind == "engine") {
    // A diesel idling: a low pulse with a rattle, filling the clip so it loops.
    b = make(std::max(length, 1.0f));
    tone(
        b, 0.0f, std::max(length, 1.0f), [](float) { return 38.0f; }, [](float) { return 0.5f; }, 0.9f, 0.25f, 300.0f);
    // Throbs 12.5 times a second between 0.4 and 1 of the tone's loudness.
    for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.7f + 0.3f * std::sin(2 * kPi * i / kRateF * 12.5f);
  } else if (kind == "blip") {
    b = make(0.15f);
    tone(b, 0.0f, 0.15f, glide(660.0f, 440.0f), [](float u) { return (1 - u) * 0.4f; });
  } else {
    b = call(kind);
  }
  // Each kind at the level of its role in the mix, so no clip needs a volume to sit right.
  const RoleLevel level = levelOf(kind);
  float peak = 0.0f;
  for (float v : b) peak = std::max(peak, std::fabs(v));
  const float rms = loudestRms(b);
  // Decibels become a factor as 10^(dB/20), so -24 dB is about 0.063. A silent clip has no
  // loudness to scale from and keeps a gain of 1.
  float gain = rms > 0.0f ? std::pow(10.0f, level.rmsDb / 20.0f) / rms : 1.0f;
  const float ceiling = std::pow(10.0f, level.peakDb / 20.0f);
  // The ceiling wins over the loudness. A blip with an RMS of 0.1 and a peak of 0.5 first gets a
  // gain of 0.63, which would put its peak at 0.32; the ceiling of -12 dB is 0.25, so the gain
  // drops to 0.5. The peak can't be 0 here, as it has just exceeded a positive ceiling.
  if (peak * gain > ceiling) gain = ceiling / peak;
  std::vector<int16_t> out(b.size());
  // The clamp keeps the product within 16 bits, since rounding could otherwise carry it past the
  // range.
  for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(b[i] * gain, -1.0f, 1.0f) * 32767.0f);
  return out;
}

}  // namespace backends
