// The hours of the day a level can be played in, by the names the level data gives them.
#pragma once

#include <string>

#include "platform/engine/render_settings.h"

namespace wildpath::content {

/// "dawn", "noon", "dusk", "overcast" or "snow"; false for any other name.
bool daylightNamed(const std::string& name, engine::Daylight& out);

}  // namespace wildpath::content
