#include "app/player_store.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace wildpath {

// Until the browser store lands: values in memory.
std::unique_ptr<engine::Preferences> openPlayerStore(const std::string&, engine::Log& log) {
  log.write("The store is kept in memory in this build");
  return std::make_unique<engine::MemoryPreferences>();
}

void closePlayerStore(std::unique_ptr<engine::Preferences>& store) { store.reset(); }

std::string defaultPlayerStoreDirectory() { return "."; }

std::unique_ptr<engine::Preferences> openBrowserStore(engine::Log&) {
  return std::make_unique<engine::MemoryPreferences>();
}

}  // namespace wildpath
