// Frame time. Headless runs step a fixed unscaled frame time; game logic never reads a wall clock.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  /// The bounds of what may enter the clock: the time scale (the game sets 0, 1 and a slow motion
  /// in between) and one frame's unscaled seconds (a window's frame after a stall, a replay's
  /// frame). Beyond them no frame could end: a repeating call would catch up forever.
  static constexpr float kMaxTimeScale = 100.0f;
  static constexpr float kMaxFrameSeconds = 1.0f;

  /// Scaled seconds of the current frame (unscaled × timeScale).
  float deltaTime = 0.0f;
  /// Unscaled seconds of the current frame.
  float unscaledDeltaTime = 0.0f;
  /// 1 while playing, 0 frozen; the weapon kit's slow motion sets values in between.
  float timeScale = 1.0f;
  /// Scaled seconds since the engine started.
  double time = 0.0;
  /// Unscaled seconds since the engine started.
  double unscaledTime = 0.0;
  /// Frames completed since the engine started.
  uint64_t frameCount = 0;
  /// The frame rate the game asks for; the desktop loop honours it, headless runs ignore it.
  int targetFrameRate = -1;
};

}  // namespace engine
