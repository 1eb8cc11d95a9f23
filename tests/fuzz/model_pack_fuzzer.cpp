// libFuzzer target: the model pack reader (built by scripts/fuzz only).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/model_pack_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = wptest::fuzzModelPack(std::string(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "model_pack: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
