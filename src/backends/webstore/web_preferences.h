// The preferences store in a browser: values in memory, the whole store saved as one text (see
// store_text.h) to every copy the medium keeps (localStorage and IndexedDB in a page) on every
// write outside a transaction and at every outermost commit (nesting is counted).
//
// At start the readable copy with the newest generation wins. A copy that is unreadable or comes
// from a newer version of the game is moved aside (never deleted) with one log line; the store then
// starts from the other copy if it is good, else fresh. A copy that refuses a save (full, blocked)
// is logged once and written again at the next save; while no copy takes the saves, the values live
// in memory and the player sees one notice that progress will not be kept. A page that may not
// write (the game is open in another tab) reads, keeps its writes in memory and says so once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "backends/webstore/store_medium.h"
#include "platform/engine/preferences.h"

namespace backends {

class WebPreferences : public engine::Preferences {
 public:
  using Logger = std::function<void(std::string_view line)>;

  /// The notices the player sees; the first two, when no copy could be read and the bad ones were
  /// set aside, go on with the names they were kept as.
  static constexpr const char* kUnreadableNotice = "Your saved progress could not be read; it was kept aside as ";
  static constexpr const char* kNewerNotice =
      "Your saved progress is from a newer version of Wildpath; it was kept aside as ";
  static constexpr const char* kOtherTabNotice = "Wildpath is open in another tab: progress here will not be kept.";
  static constexpr const char* kNotLoadedNotice =
      "Wildpath could not open its saved progress: progress here will not be kept.";
  static constexpr const char* kRefusedNotice =
      "This browser is not letting Wildpath save (its storage is full or blocked): progress here will not be kept.";

  /// Reads every copy of the medium and starts from the newest good one. Never throws.
  explicit WebPreferences(std::unique_ptr<StoreMedium> medium, Logger log = {});
  ~WebPreferences() override;
  WebPreferences(const WebPreferences&) = delete;
  WebPreferences& operator=(const WebPreferences&) = delete;

  int getInt(std::string_view key) override;
  std::map<std::string, int> all() override;
  bool has(std::string_view key) override;
  void beginTransaction() override;
  void commitTransaction() override;

  /// Where log lines go from now on (empty: nowhere).
  void setLogger(Logger log);
  /// False while some written value exists only in memory (no copy took it, or the page may not write).
  bool persisted() const;

 protected:
  void store(std::string_view key, int value) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends
