// The two switches: a switch is on only when its key reads exactly 1.
#pragma once

#include "platform/engine/preferences.h"
#include "state/prefs_keys.h"

namespace wildpath {

inline bool soundOn(engine::Preferences& p) { return p.getInt(keys::Sound) == 1; }
inline bool musicOn(engine::Preferences& p) { return p.getInt(keys::Music) == 1; }

}  // namespace wildpath
