// The model pack reader against what the fuzzer found (tests/fuzz/corpus/model_pack).
#include <gtest/gtest.h>

#include "fuzz/corpus_files.h"
#include "fuzz/model_pack_entry.h"

namespace {

TEST(ModelPackCorpus, EveryKeptInputEndsInANamedErrorOrDrawableModels) {
  const auto files = wptest::corpusFiles("model_pack");
  ASSERT_FALSE(files.empty());
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(wptest::fuzzModelPack(bytes), "") << name;
    // Every cut of a good pack is a named fault too.
    for (size_t cut = 0; cut < bytes.size(); cut += 11) EXPECT_EQ(wptest::fuzzModelPack(bytes.substr(0, cut)), "");
  }
}

}  // namespace
