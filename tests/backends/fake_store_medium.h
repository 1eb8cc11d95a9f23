// A browser's storage for the web store's tests: copies that hold a text, refuse saves or set-asides
// on demand, and keep what was set aside; each FakeMedium is one page over it, reading the texts
// once when it opens, as the page's start-up does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/webstore/store_medium.h"
#include "backends/webstore/web_preferences.h"

namespace storetest {

struct FakeStorage {
  struct Copy {
    std::string name;
    std::optional<std::string> text;
    std::map<std::string, std::string> aside;  // set-aside name to text
    bool refuseSaves = false;
    bool refuseAside = false;
    std::vector<std::string> saved;  // every text it took, in order
  };
  std::vector<Copy> copies = std::vector<Copy>(2);
  backends::StoreMedium::Access access = backends::StoreMedium::Access::Writable;
  std::vector<std::string> notices;

  FakeStorage() {
    copies[0].name = "localStorage";
    copies[1].name = "IndexedDB";
  }
  Copy& local() { return copies[0]; }
  Copy& indexed() { return copies[1]; }
};

class FakeMedium : public backends::StoreMedium {
 public:
  explicit FakeMedium(FakeStorage& s) : s_(s) {
    for (const auto& c : s.copies) atStart_.push_back(c.text);
  }
  int copies() const override { return static_cast<int>(s_.copies.size()); }
  std::string name(int copy) const override { return s_.copies[copy].name; }
  std::optional<std::string> load(int copy) override { return atStart_[copy]; }
  bool save(int copy, const std::string& text) override {
    auto& c = s_.copies[copy];
    if (c.refuseSaves) return false;
    c.text = text;
    c.saved.push_back(text);
    return true;
  }
  std::optional<std::string> setAside(int copy, std::string_view label) override {
    auto& c = s_.copies[copy];
    if (c.refuseAside || !c.text) return std::nullopt;
    std::string name;
    for (int n = 1; c.aside.count(name = c.name + "." + std::string(label) + "-" + std::to_string(n)); ++n) {
    }
    c.aside[name] = *c.text;
    c.text.reset();
    return name;
  }
  Access access() const override { return s_.access; }
  void notify(const std::string& text) override { s_.notices.push_back(text); }

 private:
  FakeStorage& s_;
  std::vector<std::optional<std::string>> atStart_;
};

/// One page load over the storage, its log lines kept.
struct Page {
  std::vector<std::string> lines;
  backends::WebPreferences store;
  explicit Page(FakeStorage& s)
      : store(std::make_unique<FakeMedium>(s), [this](std::string_view line) { lines.emplace_back(line); }) {}
};

}  // namespace storetest
