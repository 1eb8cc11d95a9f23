// The one seedable random source of a run. Its own generator and range mapping, so a seed
// gives the same numbers with every compiler and standard library.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }

  /// Restart the sequence from a seed.
  void reseed(uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float value();
  /// Raw 64 bits.
  uint64_t next();
  /// Where the sequence stands: a source given it again goes on with the same numbers.
  std::array<uint64_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void setState(const std::array<uint64_t, 4>& s) {
    for (int i = 0; i < 4; ++i) s_[i] = s[i];
  }

 private:
  uint64_t s_[4];
};

}  // namespace engine
