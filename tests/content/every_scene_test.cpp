#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalog.h"
#include "content/player_calls.h"
#include "platform/engine/script.h"

namespace wildpath::content {
namespace {

// Every scene in the build is built from scratch: a control bound to an operation nothing answers,
// a name the window's controls call on a player that answers nothing, a broken data file or a
// builder's fault fails its build, and the log says which.
TEST(EveryScene, BuildsWithEveryBindingAndPlayerCallResolved) {
  engine::Engine catalog;
  registerGame(catalog);
  ASSERT_FALSE(catalog.scenes().entries().empty());
  // The client's calls are the ones each player is checked for.
  const auto& required = catalog.scenes().requirements();
  ASSERT_EQ(required.size(), 1u);
  EXPECT_EQ(required[0].object, "Player");
  EXPECT_EQ(required[0].operations, std::vector<std::string>(kPlayerCalls.begin(), kPlayerCalls.end()));
  bool sawPlayer = false;
  for (const auto& entry : catalog.scenes().entries()) {
    SCOPED_TRACE(entry.name);
    engine::Engine e;
    registerGame(e);
    EXPECT_TRUE(e.loadSceneNow(entry.name));
    for (const std::string& line : e.log().lines()) EXPECT_EQ(line.find("was not loaded"), std::string::npos) << line;
    sawPlayer = sawPlayer || e.find("Player");
  }
  EXPECT_TRUE(sawPlayer) << "no scene has a player whose calls were checked";
}

}  // namespace
}  // namespace wildpath::content
