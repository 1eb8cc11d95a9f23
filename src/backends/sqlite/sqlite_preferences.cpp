#include "backends/sqlite/sqlite_preferences.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace backends {

namespace fs = std::filesystem;

namespace {

// Outcome of one attempt to open the file.
enum class OpenResult {
  Ready,
  MoveAside,    // unreadable, corrupt, truncated, foreign or newer: keep it, start afresh
  Unavailable,  // the folder or the lock refuses us: nothing wrong with the file, stay in memory
};

bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
}

// The codes by which the folder, the disk or another process refuses us: nothing says the file is
// bad, so it stays where it is. Any other failure on a file that exists is the file's own (a schema
// this SQLite cannot read, a view where the table belongs) and sets it aside.
bool isRefusal(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CANTOPEN || rc == SQLITE_READONLY || rc == SQLITE_PERM || rc == SQLITE_BUSY ||
         rc == SQLITE_LOCKED || rc == SQLITE_IOERR || rc == SQLITE_FULL || rc == SQLITE_NOMEM || rc == SQLITE_AUTH;
}

}  // namespace

struct SqlitePreferences::Impl {
  std::string directory;
  std::string path;
  Logger log;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Every value lives here; the file is its durable copy. Reads never touch the disk.
  std::map<std::string, int, std::less<>> values;
  // Keys whose latest value the disk has not taken yet.
  std::set<std::string, std::less<>> unsaved;
  // Keys written inside the open transaction (unsaved again if it fails to commit).
  std::set<std::string, std::less<>> inTransaction;
  int depth = 0;
  bool transactionOpen = false;
  bool memoryOnly = false;
  bool writeFailureLogged = false;
  std::string reason;    // why the last open attempt failed
  bool existed = false;  // the file was there before the open attempt
  std::string notice;    // what the player is told of the open

  void say(const std::string& line) const {
    if (log) log(line);
  }

  std::string lastError() const { return db ? sqlite3_errmsg(db) : "cannot open"; }

  bool exec(const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  void close() {
    if (upsert) sqlite3_finalize(upsert);
    upsert = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // One integer from a single-row query; the return code on failure.
  int queryInt(const char* sql, long long& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(st, 0);
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        out = 0;
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(st);
    return rc;
  }

  OpenResult fail(int rc, const std::string& what) {
    reason = what + " (" + lastError() + ")";
    if (isDamage(rc)) return OpenResult::MoveAside;
    return existed && !isRefusal(rc) ? OpenResult::MoveAside : OpenResult::Unavailable;
  }

  OpenResult tryOpen() {
    std::error_code ec;
    existed = fs::exists(path, ec);
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      reason = "cannot be opened (" + lastError() + ")";
      // A file that exists but will not open (a folder in its place, garbage sqlite refuses) is
      // set aside; a folder that will not let us make the file is not the file's fault.
      return existed ? OpenResult::MoveAside : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // A rollback journal keeps the store one file; EXTRA syncs the journal, the file and the folder
    // on every commit, so a write that returned survives a crash or a power cut.
    exec("PRAGMA journal_mode=DELETE");
    if (!exec("PRAGMA synchronous=EXTRA")) return fail(sqlite3_errcode(db), "cannot be set up");

    long long version = 0;
    if ((rc = queryInt("PRAGMA user_version", version)) != SQLITE_OK) return fail(rc, "cannot be read");
    if (version > kFormatVersion) {
      reason = "has format " + std::to_string(version) + ", newer than this game's " + std::to_string(kFormatVersion);
      return OpenResult::MoveAside;
    }
    if (OpenResult r = checkIntegrity(); r != OpenResult::Ready) return r;

    if (version == 0) {
      long long tables = 0;
      if ((rc = queryInt("SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return fail(rc, "cannot be read");
      if (tables != 0) {
        reason = "is not a preferences store";
        return OpenResult::MoveAside;
      }
      // A fresh file: the table and the version land together.
      std::string create =
          "BEGIN IMMEDIATE;"
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
          "PRAGMA user_version=" +
          std::to_string(kFormatVersion) + ";COMMIT;";
      if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        rc = sqlite3_errcode(db);
        exec("ROLLBACK");
        return fail(rc, "cannot be written");
      }
    }
    if (OpenResult r = loadValues(); r != OpenResult::Ready) return r;
    rc = sqlite3_prepare_v2(db,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &upsert, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot be prepared");
    return OpenResult::Ready;
  }

  OpenResult checkIntegrity() {
    // SQLite reads the missing tail of a file cut short as zeros, and the checks below pass
    // many such files: a whole file is exactly its pages long (the reads above have rolled back
    // any hot journal, so a crash mid-commit has been undone by now).
    long long pages = 0, pageSize = 0;
    int rc = queryInt("PRAGMA page_count", pages);
    if (rc == SQLITE_OK) rc = queryInt("PRAGMA page_size", pageSize);
    if (rc != SQLITE_OK) return fail(rc, "cannot be read");
    std::error_code ec;
    const auto bytes = static_cast<long long>(fs::file_size(path, ec));
    if (!ec && bytes != pages * pageSize) {
      reason = "is cut short or has bytes after its end (" + std::to_string(bytes) + " bytes, " +
               std::to_string(pages) + " pages of " + std::to_string(pageSize) + ")";
      return OpenResult::MoveAside;
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      verdict = text ? text : "";
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return fail(rc, "is damaged");
    if (verdict != "ok") {
      reason = "failed its integrity check (" + verdict + ")";
      return OpenResult::MoveAside;
    }
    return OpenResult::Ready;
  }

  OpenResult loadValues() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(st);
      // The version says ours but the table is not: someone else's file.
      if (!isDamage(rc)) {
        reason = "is not a preferences store (" + lastError() + ")";
        return OpenResult::MoveAside;
      }
      return fail(rc, "is damaged");
    }
    std::map<std::string, int, std::less<>> loaded;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      int bytes = sqlite3_column_bytes(st, 0);
      loaded[std::string(key ? key : "", key ? static_cast<size_t>(bytes) : 0)] =
          static_cast<int>(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc, "is damaged");
    values = std::move(loaded);
    return OpenResult::Ready;
  }

  // Rename the file (and any journal of it) to the first free prefs.db.<label>-<n>.
  bool moveAside(const char* label, std::string& aside) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
      std::string candidate = path + "." + label + "-" + std::to_string(n);
      if (fs::exists(candidate, ec) || fs::exists(candidate + "-journal", ec)) continue;
      fs::rename(path, candidate, ec);
      if (ec) return false;
      // A journal left beside a bad file must not be replayed into the fresh one.
      for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, candidate + suffix, ec);
      aside = candidate;
      return true;
    }
    return false;
  }

  void open() {
    std::error_code ec;
    fs::create_directories(directory, ec);
    for (int attempt = 0; attempt < 3; ++attempt) {
      OpenResult r = tryOpen();
      if (r == OpenResult::Ready) return;
      close();
      if (r == OpenResult::MoveAside) {
        const bool newer = reason.rfind("has format", 0) == 0;
        std::string aside;
        if (moveAside(newer ? "newer" : "corrupt", aside)) {
          say("Preferences: " + path + " " + reason + "; moved it to " + aside + " and started a fresh store");
          notice = std::string(newer ? kNewerNotice : kUnreadableNotice) + aside + ".";
          continue;
        }
        say("Preferences: " + path + " " + reason +
            " and cannot be moved aside; keeping preferences in memory for this run");
      } else {
        say("Preferences: " + path + " " + reason + "; keeping preferences in memory for this run");
      }
      break;
    }
    memoryOnly = true;
    notice = std::string(kCannotSaveNotice) + directory + ": progress here will not be kept.";
  }

  void writeFailed() {
    if (writeFailureLogged) return;
    writeFailureLogged = true;
    say("Preferences: cannot write " + path + " (" + lastError() + "); keeping changes in memory for this run");
  }

  bool writeRow(std::string_view key, int value) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert, 2, value);
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  }

  // A failed statement can roll the whole transaction back on its own (disk full, I/O error).
  void noticeLostTransaction() {
    if (transactionOpen && sqlite3_get_autocommit(db)) {
      transactionOpen = false;
      unsaved.insert(inTransaction.begin(), inTransaction.end());
      inTransaction.clear();
    }
  }

  // Put every unsaved value on disk in one transaction; they stay unsaved if any of it fails.
  void flushUnsaved() {
    if (unsaved.empty()) return;
    if (!exec("BEGIN IMMEDIATE")) {
      writeFailed();
      return;
    }
    for (const std::string& key : unsaved) {
      if (!writeRow(key, values[key])) {
        writeFailed();
        exec("ROLLBACK");
        return;
      }
    }
    if (!exec("COMMIT")) {
      writeFailed();
      exec("ROLLBACK");
      return;
    }
    unsaved.clear();
  }

  void set(std::string_view key, int value) {
    auto it = values.find(key);
    if (it == values.end())
      it = values.emplace(std::string(key), value).first;
    else
      it->second = value;
    if (memoryOnly) return;
    if (depth > 0) {
      if (transactionOpen && writeRow(key, value)) {
        inTransaction.insert(it->first);
      } else {
        unsaved.insert(it->first);
        if (transactionOpen) {
          writeFailed();
          noticeLostTransaction();
        }
      }
      return;
    }
    if (unsaved.empty()) {
      if (!writeRow(key, value)) {
        unsaved.insert(it->first);
        writeFailed();
      }
      return;
    }
    // Earlier values are still waiting: this write carries them to disk with it.
    unsaved.insert(it->first);
    flushUnsaved();
  }

  void begin() {
    if (depth++ > 0 || memoryOnly) return;
    transactionOpen = exec("BEGIN IMMEDIATE");
    if (!transactionOpen) writeFailed();
  }

  void commit() {
    if (depth == 0 || --depth > 0 || memoryOnly) return;
    if (!transactionOpen) {
      flushUnsaved();
      return;
    }
    bool ok = true;
    for (const std::string& key : unsaved)
      if (!writeRow(key, values[key])) {
        ok = false;
        break;
      }
    if (ok && exec("COMMIT")) {
      unsaved.clear();
    } else {
      writeFailed();
      exec("ROLLBACK");
      unsaved.insert(inTransaction.begin(), inTransaction.end());
    }
    inTransaction.clear();
    transactionOpen = false;
  }
};

SqlitePreferences::SqlitePreferences(const std::string& directory, Logger log) : impl_(std::make_unique<Impl>()) {
  impl_->directory = directory;
  impl_->path = (fs::path(directory) / kFileName).string();
  impl_->log = std::move(log);
  impl_->open();
}

SqlitePreferences::~SqlitePreferences() {
  // An unbalanced begin still lands its writes.
  if (impl_->depth > 0) {
    impl_->depth = 1;
    impl_->commit();
  }
  impl_->close();
}

int SqlitePreferences::getInt(std::string_view key) {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? 0 : it->second;
}

void SqlitePreferences::store(std::string_view key, int value) { impl_->set(key, value); }

bool SqlitePreferences::has(std::string_view key) { return impl_->values.find(key) != impl_->values.end(); }

std::map<std::string, int> SqlitePreferences::all() { return {impl_->values.begin(), impl_->values.end()}; }

void SqlitePreferences::beginTransaction() { impl_->begin(); }

void SqlitePreferences::commitTransaction() { impl_->commit(); }

void SqlitePreferences::setLogger(Logger log) { impl_->log = std::move(log); }

const std::string& SqlitePreferences::path() const { return impl_->path; }

const std::string& SqlitePreferences::notice() const { return impl_->notice; }

bool SqlitePreferences::persisted() const { return !impl_->memoryOnly && impl_->unsaved.empty(); }

std::string SqlitePreferences::defaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base directory rules say a relative XDG_DATA_HOME is to be ignored.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "wildpath").string();
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0])
    home = h;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
    home = pw->pw_dir;
  else
    home = ".";
  return (fs::path(home) / ".local" / "share" / "wildpath").string();
}

}  // namespace backends
