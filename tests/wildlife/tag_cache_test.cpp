#include "wildlife/tag_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each tag in turn, as an object's tag changing at run time: the entry must always be the one of
// the tag now, and the table is searched only when the tag differs from the last one.
TEST(TagCache, FollowsEveryChangeOfTagAndSearchesOnlyThen) {
  struct Step {
    const char* tag;
    bool searched;
  };
  const Step steps[] = {
      {"Stag", true},
      {"Stag", false},
      {"Boar", true},
      {"Bear", true},  // 4 letters, only the middle differs
      {"Crocodile", true},
      {"Crocodilf", true},  // 9 letters, only the last differs
      {"Crocodilf", false},
      {"Cr", true},
      {"Cx", true},
      {"", true},
      {"", false},
      {"A hippo of the river", true},  // past 16 letters
      {"A hippo of the rivet", true},
  };
  wildpath::TagCache<std::string> cache;
  std::vector<std::string> table;  // one entry per search, never moved: reserve it
  table.reserve(std::size(steps));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tag);
    bool searched = false;
    const std::string* entry = cache.get(s.tag, [&](const std::string& tag) {
      searched = true;
      table.push_back(tag);
      return &table.back();
    });
    EXPECT_EQ(searched, s.searched);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*entry, s.tag);
    EXPECT_EQ(cache.tag(), s.tag);
  }
}

}  // namespace
