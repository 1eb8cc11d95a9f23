// The keyboard's keys for the game's actions, as the player bound them on the desktop: each
// action's key code (platform/engine/key_code.h) is kept in the store under "Key " and the
// action's name (docs/settings.md). A key never stored, or one stored that is no key, plays as
// the default; a key bound to one action is refused to another.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/key_code.h"

namespace engine {
class Engine;
class Log;
class Preferences;
}  // namespace engine

namespace wildpath::keyboard {

/// An action the keyboard drives: its name (the input's binding and the store key's end), the
/// label the KEYS panel shows and the key of a fresh install.
struct Action {
  const char* name;
  const char* label;
  int fallback;
};

namespace kc = engine::keycode;
/// Every action, in the order of the README's controls table and the KEYS panel.
inline constexpr std::array kActions{Action{"Move Forward", "Move forward", 'W'},
                                     Action{"Move Left", "Move left", 'A'},
                                     Action{"Move Back", "Move back", 'S'},
                                     Action{"Move Right", "Move right", 'D'},
                                     Action{"Fire", "Fire", 'F'},
                                     Action{"Zoom", "Zoom", 'Z'},
                                     Action{"Hold Breath", "Hold breath", 'B'},
                                     Action{"Jump", "Jump", kc::Space},
                                     Action{"Back", "Back key", kc::Escape},
                                     Action{"Full Screen", "Full screen", kc::F1 + 10},
                                     Action{"Frame Figures", "Frame figures", kc::F1 + 2},
                                     Action{"Screenshot", "Screenshot", kc::F1 + 11}};

/// The store key of an action ("Key Fire").
std::string storeKey(const Action& a);
/// The key bound to an action; a stored code that is no key we know, or one kept for the arrows
/// and Enter, is logged, stored back as the default and plays as it.
int read(engine::Preferences& prefs, engine::Log& log, const Action& a);
/// Binds `code` to action number `action`: "" when it is bound, else the reason shown to the
/// player ("F is already bound to Fire").
std::string bind(engine::Preferences& prefs, engine::Log& log, size_t action, int code);
/// Every action back to its default key.
void reset(engine::Preferences& prefs);
/// Hands the stored keys to the engine's input, where the window's mapper reads them.
void apply(engine::Engine& e);

}  // namespace wildpath::keyboard
