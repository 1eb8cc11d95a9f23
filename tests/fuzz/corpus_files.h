// The kept fuzz corpus of a target, for the regression tests that replay it with the normal
// compiler: every file under tests/fuzz/corpus/<target>, in name order.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace wptest {

inline std::vector<std::pair<std::string, std::string>> corpusFiles(const std::string& target) {
  const std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path() / "corpus" / target;
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out.emplace_back(entry.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace wptest
