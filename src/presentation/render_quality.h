// What each graphics quality level (the player's "Graphics Quality", in the engine's render
// settings) asks of the device: three levels for weak phones and strong desktops.
#pragma once

#include <string_view>

namespace engine {
struct RenderSettings;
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

QualitySettings settingsFor(Quality quality);
/// The render settings' quality level (clamped to low .. high), its resolution no finer than the
/// settings' resolution scale.
QualitySettings settingsFor(const engine::RenderSettings& settings);
/// "low", "medium", "high"; false for any other name.
bool qualityNamed(std::string_view name, Quality& out);

}  // namespace presentation
