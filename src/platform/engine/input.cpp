/*
 * Keeps the held state of virtual buttons and keys, and turns touch phases into words and back.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool Input::getButton(std::string_view name) const {
  // Looked up with find, since operator[] would insert the name; a button that was never set reads
  // as not held.
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second;
}

void Input::setButton(std::string_view name, bool held) { buttons_[std::string(name)] = held; }

std::vector<std::string> Input::heldButtons() const {
  std::vector<std::string> held;
  // A released button stays in the map as false, so the value decides; the map has no set order,
  // hence the sort.
  for (const auto& [name, on] : buttons_)
    if (on) held.push_back(name);
  std::sort(held.begin(), held.end());
  return held;
}

bool Input::getKey(Key key) const { return keys_[static_cast<int>(key)]; }

void Input::setKey(Key key, bool held) { keys_[static_cast<int>(key)] = held; }

const char* touchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "?";
}

// Writes out only on a match. "CANCELLED" is lowered to "cancelled" and gives Canceled, which
// touchPhaseName spells with one l.
bool parseTouchPhase(std::string_view s, TouchPhase& out) {
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, TouchPhase> names[] = {
      {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved},       {"stationary", TouchPhase::Stationary},
      {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}, {"cancelled", TouchPhase::Canceled}};
  for (auto& [n, p] : names)
    if (lower == n) {
      out = p;
      return true;
    }
  return false;
}

}  // namespace engine
