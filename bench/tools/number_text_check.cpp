// Holds the portable float text (engine::portable) to the library's std::to_chars on every one of
// the 2^32 float bit patterns, shortest and fixed. Too slow for the tests; run it by hand after a
// change to number_text_portable.cpp:
//   build/release/bench/number_text_check [--threads N] [--first BITS --count N]
// Last full run: all 4294967296 patterns, 0 differ, in 3260 s on 6 threads of a shared 15-core
// machine, about 2 h 40 min of processor time (GCC 12, glibc 2.36).
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/number_text.h"

namespace {

struct Range {
  uint64_t first = 0;
  uint64_t count = uint64_t{1} << 32;
};

bool same(const std::string& mine, const char* first, const char* last) {
  return mine.size() == static_cast<size_t>(last - first) && std::memcmp(mine.data(), first, mine.size()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Range range;
  unsigned threads = 6;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const uint64_t value = std::strtoull(argv[i + 1], nullptr, 0);
    if (flag == "--threads" && value > 0) {
      threads = static_cast<unsigned>(value);
    } else if (flag == "--first") {
      range.first = value;
    } else if (flag == "--count") {
      range.count = value;
    } else {
      std::fprintf(stderr, "usage: number_text_check [--threads N] [--first BITS --count N]\n");
      return 2;
    }
  }
  if (range.first + range.count > (uint64_t{1} << 32)) range.count = (uint64_t{1} << 32) - range.first;

  const auto start = std::chrono::steady_clock::now();
  std::atomic<uint64_t> differ{0};
  std::mutex print;
  auto work = [&](unsigned t) {
    const uint64_t begin = range.first + range.count * t / threads;
    const uint64_t end = range.first + range.count * (t + 1) / threads;
    char buf[128];
    for (uint64_t bits = begin; bits < end; ++bits) {
      const float x = std::bit_cast<float>(static_cast<uint32_t>(bits));
      const auto shortest = std::to_chars(buf, buf + sizeof buf, x);
      bool ok = same(engine::portable::shortestText(x), buf, shortest.ptr);
      const auto fixed = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
      ok = ok && same(engine::portable::fixedText(x), buf, fixed.ptr);
      if (!ok && differ.fetch_add(1) < 20) {
        std::lock_guard lock(print);
        std::printf("0x%08x: %s / %s\n", static_cast<unsigned>(bits), engine::portable::shortestText(x).c_str(),
                    engine::portable::fixedText(x).c_str());
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, t);
  for (std::thread& t : pool) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu float patterns from 0x%08llx, %u threads, %.0f s: %llu differ\n",
              static_cast<unsigned long long>(range.count), static_cast<unsigned long long>(range.first), threads,
              seconds, static_cast<unsigned long long>(differ.load()));
  return differ.load() == 0 ? 0 : 1;
}
