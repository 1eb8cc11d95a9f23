#include <gtest/gtest.h>

#include <string>

#include "content/catalog.h"
#include "platform/engine/script.h"

namespace wildpath::content {
namespace {

// Every scene in the build is built from scratch: a control bound to an operation nothing answers,
// a broken data file or a builder's fault fails its build, and the log says which.
TEST(EveryScene, BuildsWithEveryBindingResolved) {
  engine::Engine catalog;
  registerGame(catalog);
  ASSERT_FALSE(catalog.scenes().entries().empty());
  for (const auto& entry : catalog.scenes().entries()) {
    SCOPED_TRACE(entry.name);
    engine::Engine e;
    registerGame(e);
    EXPECT_TRUE(e.loadSceneNow(entry.name));
    for (const std::string& line : e.log().lines()) EXPECT_EQ(line.find("was not loaded"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace wildpath::content
