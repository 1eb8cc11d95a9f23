/*
 * Keeps the player's store in the web format, either in a folder or in the browser's own storage.
 * Both ways of opening go through openWebStore and differ just in the medium they hand it.
 */
#include "app/player_store.h"
#include "backends/web/browser_medium.h"
#include "backends/webstore/file_medium.h"
#include "backends/webstore/web_preferences.h"
#include "platform/engine/log.h"

namespace wildpath {

namespace {

// Takes over the medium. The logger keeps a bare pointer to `log`, which must stay alive until
// closePlayerStore clears the logger.
std::unique_ptr<engine::Preferences> openWebStore(std::unique_ptr<backends::StoreMedium> medium, engine::Log& log) {
  engine::Log* sink = &log;
  return std::make_unique<backends::WebPreferences>(std::move(medium),
                                                    [sink](std::string_view line) { sink->write(line); });
}

}  // namespace

std::unique_ptr<engine::Preferences> openPlayerStore(const std::string& dir, engine::Log& log) {
  return openWebStore(std::make_unique<backends::FileMedium>(dir), log);
}

std::string playerStoreNotice(engine::Preferences&) { return {}; }

void closePlayerStore(std::unique_ptr<engine::Preferences>& store) {
  // Cleared before the reset, so closing cannot write to a log that is already gone.
  if (auto* web = dynamic_cast<backends::WebPreferences*>(store.get())) web->setLogger({});
  store.reset();
}

std::string defaultPlayerStoreDirectory() { return "."; }

std::unique_ptr<engine::Preferences> openBrowserStore(engine::Log& log) {
  return openWebStore(std::make_unique<backends::BrowserMedium>(), log);
}

}  // namespace wildpath
