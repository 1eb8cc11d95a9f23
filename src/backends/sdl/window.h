// The desktop window (SDL2) with its OpenGL 3.3 core context: opening, events, fullscreen,
// buffer swaps. SDL types stay inside window.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "backends/sdl/input_mapper.h"

namespace backends {

/// A pointer press or release the UI may take (positions bottom-left origin, window pixels).
struct PointerEvent {
  enum class Kind { Down, Move, Up } kind;
  glm::vec2 position;
  /// 0 for the mouse, 1 + n for real finger n.
  int pointer = 0;
};

/// Keys the window handles itself rather than passing to the game.
enum class WindowKey { ToggleFigures, Screenshot };

class Window {
 public:
  struct Handlers {
    /// A press, move or release of the mouse's left button or a finger: the UI sees it first and
    /// returns true when it took it (then it is no game touch).
    std::function<bool(const PointerEvent&)> pointer;
    std::function<void(WindowKey)> key;
  };

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Open a resizable window with vsync; false with the reason when there is no display or GL 3.3.
  bool open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
  /// Handle pending events: input goes to the mapper and the handlers. False once the player closed the window.
  bool pumpEvents(InputMapper& input, const Handlers& handlers);
  void swap();
  void toggleFullscreen();
  /// Size of the drawable in pixels.
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  /// Seconds since the window opened (the frame clock of a live game; never seen by scripts).
  double seconds() const;
  /// Sleep the rest of a frame when vsync does not pace us (a virtual display does not).
  void pace(double frameSeconds);
  const std::string& glVersion() const { return glVersion_; }

 private:
  void refreshSize();
  struct Impl;
  Impl* impl_ = nullptr;
  int pixelW_ = 0, pixelH_ = 0, windowW_ = 0, windowH_ = 0;
  std::string glVersion_;
  double lastPace_ = 0.0;
};

}  // namespace backends
