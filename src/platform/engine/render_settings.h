// Render settings the scripts change: the scene's ambient light and sky, the player's quality and
// resolution scale.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace engine {

/// A sky: gradient colours and fog, named so scene data and the driver can refer to it.
struct SkyMaterial {
  std::string name = "Default";
  Vec3 zenith{0.35f, 0.55f, 0.85f};
  Vec3 horizon{0.75f, 0.85f, 0.95f};
  Vec3 fog{0.75f, 0.8f, 0.85f};
  float fogDensity = 0.004f;
};

struct RenderSettings {
  float ambientIntensity = 1.0f;
  SkyMaterial skyMaterial;
  /// The player's graphics quality: 0 low, 1 medium, 2 high; the renderer decides what each draws.
  int quality = 2;
  /// Share of the window's width and height the world is drawn at (0.5 to 1).
  float resolutionScale = 1.0f;
};

}  // namespace engine
