/*
 * Keeps the player's store in SQLite: opens it with its messages sent to the engine's log, reports
 * its notice and closes it.
 */
#include "app/player_store.h"
#include "backends/sqlite/sqlite_preferences.h"
#include "platform/engine/log.h"

namespace wildpath {

std::unique_ptr<engine::Preferences> openPlayerStore(const std::string& dir, engine::Log& log) {
  // The store's logger holds this bare pointer, so the log must outlive the store or
  // closePlayerStore must drop the logger first.
  engine::Log* sink = &log;
  return std::make_unique<backends::SqlitePreferences>(dir, [sink](std::string_view line) { sink->write(line); });
}

std::string playerStoreNotice(engine::Preferences& store) {
  auto* sqlite = dynamic_cast<backends::SqlitePreferences*>(&store);
  return sqlite ? sqlite->notice() : std::string();
}

void closePlayerStore(std::unique_ptr<engine::Preferences>& store) {
  // The logger goes before the store, so nothing said while closing reaches a dead log.
  if (auto* sqlite = dynamic_cast<backends::SqlitePreferences*>(store.get())) sqlite->setLogger({});
  store.reset();
}

std::string defaultPlayerStoreDirectory() { return backends::SqlitePreferences::defaultDirectory(); }

}  // namespace wildpath
