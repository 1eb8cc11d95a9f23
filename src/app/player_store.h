// The player's store in a folder: SQLite's prefs.db on the desktop; under node (the browser
// build's command line, which has no SQLite) the browser store's JSON text in prefs.json.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Log;
class Preferences;
}  // namespace engine

namespace wildpath {

/// The store kept in `dir` (created if missing); its messages go to `log`.
std::unique_ptr<engine::Preferences> openPlayerStore(const std::string& dir, engine::Log& log);
/// What the player must be told of the store's open (its file set aside, or no saving this run);
/// "" when their progress was read whole, and for the browser's store, whose page shows its own.
std::string playerStoreNotice(engine::Preferences& store);
/// Close a store from openPlayerStore silently: the engine whose log it wrote to may be gone.
void closePlayerStore(std::unique_ptr<engine::Preferences>& store);
/// Where the store lives when the player names no folder.
std::string defaultPlayerStoreDirectory();
/// The page's store: the browser's own storage (the browser build only).
std::unique_ptr<engine::Preferences> openBrowserStore(engine::Log& log);

}  // namespace wildpath
