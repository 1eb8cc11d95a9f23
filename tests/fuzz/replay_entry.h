// One fuzz input for the replay file reader, shared by the fuzzer (scripts/fuzz) and the test that
// replays the kept corpus (tests/app/replay_corpus_test.cpp). A bad file must end in one
// ReplayError that names a byte inside the file; anything else escaping is a fault.
#pragma once

#include <string>

#include "app/replay_file.h"

namespace wptest {

inline std::string rewrite(const wildpath::Replay& replay) {
  wildpath::ReplayWriter writer(replay);
  for (const wildpath::ReplayFrame& f : replay.frames) writer.add(f);
  return writer.finish();
}

/// Empty when the reader coped; else what went wrong.
inline std::string fuzzReplay(const std::string& bytes) {
  try {
    // What it accepts it writes again as a file it reads back to the same.
    const std::string once = rewrite(wildpath::readReplay(bytes));
    if (rewrite(wildpath::readReplay(once)) != once) return "an accepted file does not read back the same";
  } catch (const wildpath::ReplayError& e) {
    if (e.offset > bytes.size()) return "an error past the end of the file: " + std::string(e.what());
    if (std::string(e.what()).find("expected") == std::string::npos) return std::string("unclear: ") + e.what();
  }
  return {};
}

}  // namespace wptest
