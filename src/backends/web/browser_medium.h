// The browser store's medium in a page: localStorage (copy 0) and IndexedDB (copy 1), through what
// web/store.js (a --pre-js file) read in and set up before main started. Built only by emscripten.
#pragma once

#include "backends/webstore/store_medium.h"

namespace backends {

class BrowserMedium : public StoreMedium {
 public:
  int copies() const override { return 2; }
  std::string name(int copy) const override { return copy == 0 ? "localStorage" : "IndexedDB"; }
  std::optional<std::string> load(int copy) override;
  bool save(int copy, const std::string& text) override;
  std::optional<std::string> setAside(int copy, std::string_view label) override;
  Access access() const override;
  /// Module.wildpathNotice(text) when the page defines it, else console.warn.
  void notify(const std::string& text) override;
};

}  // namespace backends
