// libFuzzer target: the level and rifle data readers (built by scripts/fuzz only).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/level_data_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = wptest::fuzzLevelData(std::string(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "level data: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
