// The window a client draws into and takes its input from: the desktop's (backends/sdl) or the
// browser page's canvas (backends/web). The client sees only this interface, so one frame body
// serves both platforms.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "backends/window/input_mapper.h"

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

  virtual ~Window() = default;

  /// Make the GL context current, creating it now if this window makes it late; false with the
  /// reason when there can be none. The client calls it once, after its start-up work that needs
  /// no GL: a browser's first context waits for its GPU process, which that work can overlap.
  virtual bool openGraphics(std::string& /*error*/) { return true; }

  /// Handle pending events: input goes to the mapper and the handlers. False once the player
  /// closed the window.
  virtual bool pumpEvents(InputMapper& input, const Handlers& handlers) = 0;
  /// Show the frame just drawn (the browser shows it when the frame callback returns).
  virtual void swap() = 0;
  /// Full screen (true) or a window; F11 on the desktop and the browser's own keys change it too.
  virtual void setFullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
  /// Wait for the display's refresh before a frame is shown (the browser always does).
  virtual void setVsync(bool) {}
  /// Size of the drawable in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  /// Drawable pixels per CSS pixel (a browser's pixel ratio as the page draws; 1 on the desktop)
  /// and whether fingers touch the screen: the UI keeps a finger's and an eye's least sizes there.
  virtual float pixelsPerCss() const { return 1.0f; }
  virtual bool touchScreen() const { return false; }
  /// Seconds on a steady clock (the frame clock of a live game; never seen by scripts).
  virtual double seconds() const = 0;
  /// The GL version and renderer, for the log.
  virtual const std::string& glVersion() const = 0;
  /// The keyboard's keys (engine/key_code.h) the window never gets: the browser's own.
  virtual std::vector<int> keptKeys() const { return {}; }
  /// The window was hidden or lost the focus (minimised, another window chosen, a tab in the
  /// background) since the last call.
  virtual bool takeHidden() { return false; }
  /// The player is away: the window is hidden or without the focus now, or was at some moment
  /// since the events before these were handled (so the frame's time was spent away).
  virtual bool away() const { return false; }
  /// Hands the window the event its platform gives when the player leaves it (true: the focus
  /// lost, a tab in the background) or comes back, to be handled with the next events: a script's
  /// way to leave the game.
  virtual void postAway(bool) {}
  /// Whether the game wants the device's own turns (a phone's page listens to its orientation only
  /// while it does, and asks for the permission some browsers want at the next tap).
  virtual void wantTurn(bool) {}
  /// How far the device itself turned since the last call, as the view would turn for it: degrees
  /// right (x) and down (y). None without a gyro.
  virtual glm::vec2 takeTurn() { return glm::vec2(0.0f); }
  /// A vibration of `ms` milliseconds, where the device has one.
  virtual void vibrate(int /*ms*/) {}
};

/// Routes the keyboard's key `code` (engine/key_code.h) going down or up as both platforms do:
/// through the player's bindings in the mapper; the window's own actions (full screen, frame
/// figures, screenshot) act here when pressed.
void routeKey(Window& window, InputMapper& input, const Window::Handlers& handlers, int code, bool down);

/// Routes one pointer event as both platforms do: the UI first; what it does not take is a
/// finger of the game (the mouse's left button is finger `InputMapper::kMouseFinger`).
class PointerRouter {
 public:
  PointerRouter(InputMapper& input, const Window::Handlers& handlers) : input_(input), handlers_(handlers) {}
  /// The mouse's left button went down or up.
  void mouseLeft(bool down, glm::vec2 position);
  /// The mouse moved; `leftHeld` says whether the UI sees it as a drag.
  void mouseMotion(glm::vec2 position, glm::vec2 delta, bool leftHeld);
  /// A real finger, with the platform's id for it.
  void finger(PointerEvent::Kind kind, int64_t platformId, glm::vec2 position);

 private:
  bool toUi(PointerEvent::Kind kind, glm::vec2 position, int pointer);
  InputMapper& input_;
  const Window::Handlers& handlers_;
};

}  // namespace backends
