// One fuzz input for the driver's command parser: a session of command lines on a fresh driver
// with the game's content registered. Shared by the fuzzer (scripts/fuzz) and the regression test
// that replays the kept corpus (tests/app/driver_corpus_test.cpp).
//
// The frames an input may run are bounded (a `step 1000000` would take the fuzzer minutes), as are
// its scene loads; past the budget a command is cut down or skipped, never sent as it stands.
#pragma once

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/driver.h"

namespace wptest {

struct DriverFuzzBudget {
  long long frames = 600;
  int loads = 3;
  int lines = 64;
};

/// Empty when every answer kept the protocol (one line, `ok`/`err`, JSON after `ok` parses); else
/// what went wrong. Crashes and sanitizer reports speak for themselves.
inline std::string fuzzDriver(std::string_view input, DriverFuzzBudget budget = {}) {
  using wildpath::Driver;
  Driver driver;
  const double fps = driver.fps();
  while (!input.empty() && budget.lines-- > 0 && !driver.finished()) {
    size_t end = input.find('\n');
    std::string line(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

    std::vector<std::string_view> words = wildpath::splitWords(line);
    const std::string_view cmd = words.empty() ? std::string_view() : words[0];
    // The frames this command would run, where it says so in a way the driver would accept.
    long long wanted = 0;
    long long n = 0;
    double seconds = 0;
    if (cmd == "step") wanted = words.size() < 2 ? 1 : wildpath::parseInteger(words[1], n, 0, 1'000'000) ? n : 0;
    if (cmd == "run" && words.size() >= 2 && wildpath::parseNumber(words[1], seconds) && seconds > 0)
      wanted = static_cast<long long>(std::min(std::ceil(seconds * fps), 1e12));
    if ((cmd == "hold" && words.size() >= 4) || (cmd == "drag" && words.size() >= 7))
      wanted = wildpath::parseInteger(words.back(), n, 0, 100000) ? n + 2 : 0;
    if (wanted > budget.frames) {
      const long long left = std::max(0LL, budget.frames);
      if (cmd == "step" || cmd == "run")
        line = "step " + std::to_string(left);
      else
        continue;
      wanted = left;
    }
    budget.frames -= wanted;
    if (cmd == "load" && budget.loads-- <= 0) continue;

    const wildpath::DriverReply reply = driver.execute(line);
    const std::string answer = reply.line();
    if (answer.find('\n') != std::string::npos || answer.find('\r') != std::string::npos)
      return "answer of more than one line to: " + line;
    if (answer.rfind(reply.ok ? "ok" : "err", 0) != 0) return "answer neither ok nor err: " + answer;
    if (reply.ok && !reply.text.empty() && !nlohmann::json::accept(reply.text))
      return "answer is not JSON: " + answer + " (to: " + line + ")";
  }
  return {};
}

}  // namespace wptest
