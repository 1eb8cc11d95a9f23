#include <gtest/gtest.h>

#include <string>

#include "app/herd.h"

namespace {

// The end states every engine running the workload must reach after its 630 frames.
TEST(HerdTest, EndStatesMatchTheWorkloadsChecksums) {
  struct Case {
    int n, running, idle, indexSum;
    double posSum;
  };
  for (Case c : {Case{100, 0, 0, 0, -1487.696}, Case{1000, 246, 148, 213, -17273.258}}) {
    SCOPED_TRACE("N=" + std::to_string(c.n));
    wildpath::Herd herd(c.n);
    for (int i = 0; i < 630; ++i) herd.step();
    wildpath::HerdState s = herd.state();
    EXPECT_EQ(s.animals, c.n);
    EXPECT_EQ(s.running, c.running);
    EXPECT_EQ(s.idle, c.idle);
    EXPECT_EQ(s.indexSum, c.indexSum);
    EXPECT_NEAR(s.posSum, c.posSum, std::abs(c.posSum) * 0.001);
  }
}

TEST(HerdTest, RunHerdReportsOneLineWithTheEndState) {
  std::string line = wildpath::runHerd(100);
  EXPECT_EQ(line.rfind("herd N=100 ns_per_animal_frame=", 0), 0u) << line;
  EXPECT_NE(line.find(" running=0 idle=0 index_sum=0 pos_sum=-1487.6"), std::string::npos) << line;
}

}  // namespace
