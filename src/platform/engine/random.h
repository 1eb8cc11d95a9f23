// The one seedable random source of a run. Its own generator and range mapping, so a seed
// gives the same numbers with every compiler and standard library.
#pragma once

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

 private:
  uint64_t s_[4];
};

}  // namespace engine
