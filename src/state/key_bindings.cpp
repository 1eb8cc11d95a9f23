/*
 * Keeps one key code per action in the preferences store and checks it both when it is bound and
 * when it is read. Other code takes its keys through read, which replaces an unusable code with
 * the action's default, so apply hands the input only checked stored codes or defaults.
 */
#include "state/key_bindings.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace wildpath::keyboard {

namespace {
// The arrows walk the menus' focus as well as move, and Enter presses the focused control: they
// keep those jobs whatever the player binds.
std::string reservedFor(int code) {
  if (code == kc::Up || code == kc::Down || code == kc::Left || code == kc::Right)
    return " is kept for moving and the menus";
  if (code == kc::Enter) return " is kept for pressing the chosen control";
  return {};
}
}  // namespace

std::string storeKey(const Action& a) { return std::string("Key ") + a.name; }

int read(engine::Preferences& prefs, engine::Log& log, const Action& a) {
  const std::string key = storeKey(a);
  int code = prefs.getInt(key);
  if (code == 0) return a.fallback;  // never stored: no key has code 0
  // A code must have a name and not be reserved. If "Key Fire" holds the code of Enter, the lines
  // below log it, store 'F' and return 'F'.
  if (!kc::name(code).empty() && reservedFor(code).empty()) return code;
  log.write("keys: " + key + " " + std::to_string(code) + " is no key that can be bound, using " +
            kc::name(a.fallback));
  prefs.setInt(key, a.fallback);
  return a.fallback;
}

std::string bind(engine::Preferences& prefs, engine::Log& log, size_t action, int code) {
  const std::string keyName = kc::name(code);
  // The index is checked here, before it is used on kActions further down.
  if (action >= kActions.size() || keyName.empty()) return "That key cannot be bound";
  if (std::string why = reservedFor(code); !why.empty()) return keyName + why;
  // Compares with what read returns, not the raw store, so defaults never stored count too: on an
  // empty store 'F' is refused to Jump because Fire plays it. The action itself is skipped, so
  // binding its present key again succeeds.
  for (size_t i = 0; i < kActions.size(); ++i)
    if (i != action && read(prefs, log, kActions[i]) == code)
      return keyName + " is already bound to " + kActions[i].label;
  prefs.setInt(storeKey(kActions[action]), code);
  return {};
}

void reset(engine::Preferences& prefs) {
  // Lives to the end of the function, so one transaction spans all the writes.
  engine::PreferencesTransaction together(prefs);
  for (const Action& a : kActions) prefs.setInt(storeKey(a), a.fallback);
}

void apply(engine::Engine& e) {
  std::vector<std::pair<std::string, int>> bindings;
  bindings.reserve(kActions.size());
  for (const Action& a : kActions) bindings.emplace_back(a.name, read(e.prefs(), e.log(), a));
  e.input().setKeyBindings(std::move(bindings));
}

}  // namespace wildpath::keyboard
