// The level and rifle readers against what the fuzzer found (tests/fuzz/corpus/level_data) and
// numbers at the edges of what JSON can hold.
#include <gtest/gtest.h>

#include "content/data_file.h"
#include "fuzz/corpus_files.h"
#include "fuzz/level_data_entry.h"

namespace {

TEST(LevelDataCorpus, EveryKeptInputEndsInANamedErrorOrSoundData) {
  const auto files = wptest::corpusFiles("level_data");
  ASSERT_FALSE(files.empty());
  for (const auto& [name, bytes] : files) EXPECT_EQ(wptest::fuzzLevelData(bytes), "") << name;
}

TEST(LevelDataCorpus, NumbersPastTheirRangeAreNamedFaults) {
  using wildpath::content::DataError;
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      // Too large for a double: the JSON reader's own range error, named like every other fault.
      {R"({"rifles": [{"price": 1e400}]})", "rifles.json: "},
      // Too large for a signed 64-bit integer: must not read back as -1 and pass as a price.
      {R"({"rifles": [{"name": "a", "price": 18446744073709551615}]})",
       "rifles.json: /rifles/0/price: number out of range"},
  };
  for (const Case& c : cases) {
    std::string message;
    try {
      wildpath::content::parseRifles(c.text, "rifles.json");
    } catch (const DataError& e) {
      message = e.what();
    }
    EXPECT_EQ(message.rfind(c.expected, 0), 0u) << c.text << " gave: " << message;
  }
}

}  // namespace
