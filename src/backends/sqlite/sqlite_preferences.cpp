#include "backends/sqlite/sqlite_preferences.h"

#include <cstdlib>
#include <filesystem>

namespace backends {

// First cut: values in memory; the file comes next.
struct SqlitePreferences::Impl {
  std::string path;
  Logger log;
  std::map<std::string, int, std::less<>> values;
};

SqlitePreferences::SqlitePreferences(const std::string& directory, Logger log) : impl_(std::make_unique<Impl>()) {
  impl_->path = (std::filesystem::path(directory) / kFileName).string();
  impl_->log = std::move(log);
}
SqlitePreferences::~SqlitePreferences() = default;
int SqlitePreferences::getInt(std::string_view key) {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? 0 : it->second;
}
void SqlitePreferences::setInt(std::string_view key, int value) { impl_->values[std::string(key)] = value; }
std::map<std::string, int> SqlitePreferences::all() { return {impl_->values.begin(), impl_->values.end()}; }
void SqlitePreferences::beginTransaction() {}
void SqlitePreferences::commitTransaction() {}
void SqlitePreferences::setLogger(Logger log) { impl_->log = std::move(log); }
const std::string& SqlitePreferences::path() const { return impl_->path; }
bool SqlitePreferences::persisted() const { return false; }
std::string SqlitePreferences::defaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/wildpath";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/wildpath";
}

}  // namespace backends
