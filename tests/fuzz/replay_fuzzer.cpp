// libFuzzer target: the replay file reader (built by scripts/fuzz only).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/replay_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = wptest::fuzzReplay(std::string(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "replay: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
