// How much the picture asks of the device: three levels for weak phones and strong desktops,
// kept in the player's store under a key of the renderer's own.
#pragma once

#include <string_view>

namespace engine {
class Preferences;
}

namespace presentation {

enum class Quality { Low = 0, Medium = 1, High = 2 };

struct QualitySettings {
  /// Texels along a side of the sun's shadow map (0: no shadows).
  int shadowSize = 1024;
  /// Share of the grass that grows (0 .. 1).
  float grassDensity = 1.0f;
  /// The world is drawn at this share of the window's width and height, then stretched to it.
  float resolutionScale = 1.0f;
};

/// The key the level is stored under: 1 low, 2 medium, 3 high (0, never stored: high).
inline constexpr std::string_view kQualityKey = "Render Quality";

QualitySettings settingsFor(Quality quality);
/// The stored level; high when none is stored (or the value is not a level).
Quality storedQuality(engine::Preferences& prefs);
void storeQuality(engine::Preferences& prefs, Quality quality);
/// "low", "medium", "high"; false for any other name.
bool qualityNamed(std::string_view name, Quality& out);

}  // namespace presentation
