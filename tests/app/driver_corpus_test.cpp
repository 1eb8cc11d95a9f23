// The driver against what the fuzzer found (tests/fuzz/corpus/driver): each file is a session on a
// fresh driver with the game's content, frames and loads bounded as in the fuzzer; every answer
// must keep the protocol, and nothing may crash.
#include <gtest/gtest.h>

#include "fuzz/corpus_files.h"
#include "fuzz/driver_entry.h"

namespace {

TEST(DriverCorpus, EveryKeptSessionKeepsTheProtocol) {
  const auto files = wptest::corpusFiles("driver");
  ASSERT_FALSE(files.empty());
  for (const auto& [name, bytes] : files) EXPECT_EQ(wptest::fuzzDriver(bytes), "") << name;
}

}  // namespace
