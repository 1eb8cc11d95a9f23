// Render settings: the scene's ambient light and sky the scripts change, the daylight (the sun and
// the light of the hour) a level sets when it is built, the player's quality and resolution scale.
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

/// The light of an hour of the day: where the sun stands, its colour, and the light of the air.
struct Daylight {
  std::string name = "noon";
  /// Degrees above the horizon, and the bearing in degrees from +z toward +x.
  float sunElevation = 53.0f;
  float sunBearing = 52.0f;
  Vec3 sunColor{1.0f, 0.96f, 0.88f};
  /// The light the ground throws back up.
  Vec3 groundColor{0.32f, 0.3f, 0.25f};
  /// Multiplies the sky material's colours (a warm dawn, a grey overcast).
  Vec3 skyTint{1.0f};
  /// 0 a clear sky .. 1 overcast.
  float cloudCover = 0.3f;
  /// Multiplies the sky material's fog density.
  float fogScale = 1.0f;
  /// Snow falls.
  bool snow = false;
};

struct RenderSettings {
  float ambientIntensity = 1.0f;
  SkyMaterial skyMaterial;
  Daylight daylight;
  /// The player's graphics quality: 0 low, 1 medium, 2 high; the renderer decides what each draws.
  int quality = 2;
  /// Share of the window's width and height the world is drawn at (0.5 to 1).
  float resolutionScale = 1.0f;
  /// The player's UI size: 0 fits the device (on a touch screen, controls of a finger's size and
  /// text an eye reads at arm's length; elsewhere the layout as drawn); else that multiple of the
  /// touch screen's least sizes, on any screen.
  float uiSize = 0.0f;
};

}  // namespace engine
