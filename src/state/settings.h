// The player's settings: whole numbers in the preferences store under keys of the game's own
// (docs/settings.md), each with its range and the default that plays as the game always has. A
// stored value out of range is clamped, written back and logged once.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Engine;
class Preferences;
class Log;
}  // namespace engine

namespace wildpath::settings {

/// One setting: its store key, its range and the value a fresh install plays with.
struct Setting {
  const char* key;
  int min;
  int max;
  int fallback;
};

inline constexpr Setting LookX{"Look Sensitivity", 30, 250, 100};  ///< percent of the base turn rate
inline constexpr Setting LookY{"Look Sensitivity Y", 30, 250, 100};
inline constexpr Setting InvertY{"Invert Y", 0, 1, 0};
/// Percent on top of the scope's own scaling (a drag turns by the field of view while zoomed).
inline constexpr Setting LookZoomed{"Zoomed Look Sensitivity", 30, 250, 100};
/// The phone's gyro turns the view: 0 off, 1 in the scope, 2 always (in the browser, where the
/// device reports its orientation).
inline constexpr Setting GyroAim{"Gyro Aim", 0, 2, 0};
/// Percent of the phone's own turn the view turns by (100: as far as the phone turns).
inline constexpr Setting GyroSensitivity{"Gyro Sensitivity", 30, 250, 100};
inline constexpr Setting MusicVolume{"Music Volume", 0, 100, 100};
inline constexpr Setting EffectsVolume{"Effects Volume", 0, 100, 100};
inline constexpr Setting GraphicsQuality{"Graphics Quality", 0, 2, 2};       ///< 0 low, 1 medium, 2 high
inline constexpr Setting ResolutionScale{"Resolution Scale", 50, 100, 100};  ///< percent
inline constexpr Setting FrameCap{"Frame Cap", 0, 2, 2};                     ///< 0 at 30, 1 at 60, 2 unlimited
inline constexpr Setting Vsync{"Vsync", 0, 1, 1};
inline constexpr Setting FullScreen{"Full Screen", 0, 1, 0};
inline constexpr Setting TouchSize{"Touch Controls Size", 50, 150, 100};  ///< percent
inline constexpr Setting TouchOpacity{"Touch Controls Opacity", 20, 100, 100};
inline constexpr Setting LeftHanded{"Left Handed", 0, 1, 0};
inline constexpr Setting Captions{"Captions", 0, 1, 0};
inline constexpr Setting SafePalette{"Colour Safe HUD", 0, 1, 0};
/// A short vibration on a shot and a longer one on a hit, where the device has one (the browser's).
inline constexpr Setting Vibration{"Vibration", 0, 1, 1};
/// 0 what fits the device (a finger's and an eye's least sizes on a touch screen, the layout as
/// built on a desktop); 1, 2, 3: those least sizes at 100, 125 and 150 percent, on any screen.
inline constexpr Setting UiSize{"UI Size", 0, 3, 0};

/// Every setting, in the order docs/settings.md lists them.
inline constexpr std::array kAll{LookX,           LookY,       InvertY,       LookZoomed,      GyroAim,
                                 GyroSensitivity, MusicVolume, EffectsVolume, GraphicsQuality, ResolutionScale,
                                 FrameCap,        Vsync,       FullScreen,    TouchSize,       TouchOpacity,
                                 LeftHanded,      Captions,    SafePalette,   Vibration,       UiSize};

/// The stored value, its default when never written; one out of range is clamped, stored back and
/// logged ("settings: Music Volume 250 is out of range 0..100, using 100").
int read(engine::Preferences& prefs, engine::Log& log, const Setting& s);
/// Hands the stored graphics quality, resolution scale and UI size to the engine's render settings.
void applyGraphics(engine::Engine& e);
/// Hands the sound and music gains to the engine: the switch (off is silent) times the volume.
void applyAudio(engine::Engine& e);
/// The least time between two frames of a live game the frame cap allows: 1/30 s, 1/60 s or 0
/// (unlimited: vsync, when on, holds the display's rate). A driver's fixed frame time ignores it.
double frameSeconds(engine::Preferences& prefs, engine::Log& log);
/// Stores a value, clamped to the setting's range; returns what was stored.
int write(engine::Preferences& prefs, const Setting& s, int value);

}  // namespace wildpath::settings
