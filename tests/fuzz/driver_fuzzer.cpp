// libFuzzer target: the driver's command parser on the real game (built by scripts/fuzz only).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/driver_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = wptest::fuzzDriver(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "driver: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
