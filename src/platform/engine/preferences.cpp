/*
 * Looks keys up by string_view through the map's transparent comparator, so only a key's first
 * write builds a std::string.
 */
#include "platform/engine/preferences.h"

namespace engine {

int MemoryPreferences::getInt(std::string_view key) {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void MemoryPreferences::store(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
}

}  // namespace engine
