// What the player must be told of their saved progress this run, as a service of the engine: the
// store found it damaged or from a newer game and kept it aside, or cannot save at all. The app
// puts the store's notice here as it opens it; the main menu shows it once. Empty when all is well.
#pragma once

#include <string>

namespace wildpath {

struct StoreNotice {
  std::string text;
};

}  // namespace wildpath
