// Sums of cash and counts kept in the store's 32-bit integers. A balance near the top (a long
// career, an edited store file, an automation script) must not wrap round to a debt: a sum
// stops at the ends of the range instead.
#pragma once

#include <cstdint>
#include <limits>

namespace wildpath {

inline int cashSum(int a, int64_t b) {
  const int64_t s = int64_t{a} + b;
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}

}  // namespace wildpath
