// A preferences store that remembers where each write fell: inside a transaction (numbered from 1
// in the order they began) or on its own. Writes that must land together show one number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/preferences.h"

namespace wptest {

class RecordingPrefs : public engine::MemoryPreferences {
 public:
  void store(std::string_view key, int value) override {
    engine::MemoryPreferences::store(key, value);
    writes.push_back(std::string(key) + (depth > 0 ? " in transaction " + std::to_string(transactions) : " alone"));
  }
  void beginTransaction() override {
    if (depth++ == 0) ++transactions;
  }
  void commitTransaction() override { --depth; }

  std::vector<std::string> writes;
  int depth = 0;
  int transactions = 0;
};

}  // namespace wptest
