// The preferences store on disk: one SQLite file, prefs.db, in the player's data folder.
//
// Every write is committed durably before setInt returns (a rollback journal with full syncs, the
// folder synced too), so a process killed at any moment loses no write that returned. Writes between
// beginTransaction and commitTransaction land in one transaction (nesting is counted).
// A file that cannot be opened or set up, is corrupt or truncated, or comes from a newer version of
// the game is moved aside (never deleted) and a fresh store starts, with one log line; only a folder
// that refuses us (read-only, locked by another process) keeps the values in memory. When the disk refuses a
// write (full, read-only) the value stays in memory for the rest of the run, the failure is logged
// once, and later writes try to put every unsaved value on disk again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/preferences.h"

namespace backends {

class SqlitePreferences : public engine::Preferences {
 public:
  using Logger = std::function<void(std::string_view line)>;

  static constexpr const char* kFileName = "prefs.db";
  /// The format this build writes (PRAGMA user_version); a newer file is moved aside.
  static constexpr int kFormatVersion = 1;

  /// Opens or makes `directory`/prefs.db (making the folder too). Never throws: a store that
  /// cannot be used keeps its values in memory and says so in the log.
  explicit SqlitePreferences(const std::string& directory, Logger log = {});
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  int getInt(std::string_view key) override;
  std::map<std::string, int> all() override;
  bool has(std::string_view key) override;
  void beginTransaction() override;
  void commitTransaction() override;

  /// Where log lines go from now on (empty: nowhere).
  void setLogger(Logger log);
  /// How the notices the player sees begin when the open did not find their progress whole: the
  /// file it was kept as (or the folder) follows.
  static constexpr const char* kUnreadableNotice = "Your saved progress could not be read; it was kept aside as ";
  static constexpr const char* kNewerNotice =
      "Your saved progress is from a newer version of Wildpath; it was kept aside as ";
  static constexpr const char* kCannotSaveNotice = "Wildpath cannot save in ";

  /// The file's path.
  const std::string& path() const;
  /// What the player must be told of the open (the file set aside, or no saving this run); "" when
  /// their progress was read whole.
  const std::string& notice() const;
  /// False while some written value exists only in memory (the disk refused it, or the file could
  /// not be opened at all).
  bool persisted() const;

  /// $XDG_DATA_HOME/wildpath when that is set to an absolute path, else ~/.local/share/wildpath.
  static std::string defaultDirectory();

 protected:
  void store(std::string_view key, int value) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends
