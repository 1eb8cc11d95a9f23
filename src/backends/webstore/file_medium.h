// The browser store's text in a folder, for the browser build's command line under node (which has
// no SQLite): one copy, prefs.json, replaced whole through a rename on each save.
#pragma once

#include <string>

#include "backends/webstore/store_medium.h"

namespace backends {

class FileMedium : public StoreMedium {
 public:
  static constexpr const char* kFileName = "prefs.json";

  /// The store in `directory`/prefs.json; the folder is made at the first save.
  explicit FileMedium(const std::string& directory);

  int copies() const override { return 1; }
  std::string name(int) const override { return path_; }
  std::optional<std::string> load(int copy) override;
  bool save(int copy, const std::string& text) override;
  std::optional<std::string> setAside(int copy, std::string_view label) override;
  Access access() const override { return Access::Writable; }
  /// Nothing: on a command line the store's log line says it all.
  void notify(const std::string&) override {}

 private:
  std::string directory_;
  std::string path_;
};

}  // namespace backends
