// Where the browser store keeps its text: a few copies (localStorage, IndexedDB), each read once at
// start and written whole on every save. The store's logic talks only to this, so it runs and is
// tested natively; the browser's own medium is a thin layer over the page's storage.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backends {

class StoreMedium {
 public:
  /// Whether this page may write the store.
  enum class Access {
    Writable,
    OtherTab,   // another tab of the game holds the store: writing would overwrite its progress
    NotLoaded,  // the page never read the store in, so what it holds is unknown
  };

  virtual ~StoreMedium() = default;
  /// How many copies there are; each save writes every one of them.
  virtual int copies() const = 0;
  /// The copy's name in log lines.
  virtual std::string name(int copy) const = 0;
  /// The text the copy held when the page started; nullopt when it held none or could not be read.
  virtual std::optional<std::string> load(int copy) = 0;
  /// Make text the copy's store; false when the copy refused it (full, blocked).
  virtual bool save(int copy, const std::string& text) = 0;
  /// Move the copy's stored text under a new name beside it, labelled label, and leave the copy
  /// empty; the new name, or nullopt when the copy refused (the text then stays where it was).
  virtual std::optional<std::string> setAside(int copy, std::string_view label) = 0;
  /// Whether this page may write at all.
  virtual Access access() const = 0;
  /// Show the player a notice (a banner on the page).
  virtual void notify(const std::string& text) = 0;
};

}  // namespace backends
