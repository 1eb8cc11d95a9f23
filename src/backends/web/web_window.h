// The browser page's canvas as the game's window (emscripten's html5.h): a WebGL 2 context, touch
// on the canvas (each event's default cancelled, so the page neither scrolls nor zooms), the mouse
// and its wheel, keys, gamepads (the Gamepad API, polled each frame), the device's orientation
// (for the gyro aim), resizes, and the tab losing focus or going to the background. Events arrive between frames; they
// are queued and handed on in pumpEvents, in order, as the desktop's are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/window/device_turn.h"
#include "backends/window/gamepad_mapper.h"
#include "backends/window/window.h"

namespace backends {

class WebWindow final : public Window {
 public:
  /// The canvas's CSS selector.
  explicit WebWindow(std::string canvas = "#canvas");
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  /// Listen to the page and size the canvas; the context comes later, in openGraphics().
  void open();
  /// Create the WebGL 2 context; without it, show the page's no-WebGL 2 panel and give the reason.
  bool openGraphics(std::string& error) override;
  /// The phone's back gesture or the page's back button: the back key, pressed for one frame.
  void pressBack();

  bool pumpEvents(InputMapper& input, const Handlers& handlers) override;
  void swap() override {}
  /// The page's full-screen request, made at the player's next press (browsers allow no other).
  void setFullscreen(bool on) override;
  bool fullscreen() const override { return fullscreen_; }
  int pixelWidth() const override { return pixelW_; }
  float pixelsPerCss() const override { return scale_; }
  bool touchScreen() const override { return touch_; }
  int pixelHeight() const override { return pixelH_; }
  double seconds() const override;
  const std::string& glVersion() const override { return glVersion_; }
  /// Every key but the letters, digits, arrows, Space, Escape and Enter: the browser keeps the F
  /// keys and its shortcuts' keys.
  std::vector<int> keptKeys() const override;
  bool takeHidden() override;
  bool away() const override { return away_; }
  void postAway(bool away) override;
  /// The page's deviceorientation events, listened to only while wanted.
  void wantTurn(bool on) override;
  glm::vec2 takeTurn() override { return turn_.take(); }
  /// navigator.vibrate, where the browser has it.
  void vibrate(int ms) override;
  /// A deviceorientation reading (public for the listener in web_window.cpp).
  void oriented(double alpha, double beta, double gamma);

  /// What the page's listeners queue (public for the listeners in web_window.cpp).
  struct Event {
    enum class Kind {
      MouseDown,
      MouseUp,
      MouseMove,
      FingerDown,
      FingerMove,
      FingerUp,
      Key,
      Wheel,
      Cancel,
      Hidden,  ///< the tab went to the background
      Shown,   ///< and came back
    } kind;
    glm::vec2 position{0.0f};  ///< CSS pixels from the canvas's top left
    glm::vec2 delta{0.0f};     ///< CSS pixels, for mouse moves
    int button = 0;            ///< 0 left, 2 right (the DOM's numbering)
    int64_t id = 0;            ///< a finger's identifier
    int key = 0;               ///< a key's code (engine/key_code.h)
    bool down = false;
    float notches = 0.0f;  ///< a wheel turn, in notches away from the player (may be a fraction)
  };
  void queue(const Event& e) { events_.push_back(e); }
  /// The page went full screen or left it (the browser's own Escape too).
  void markFullscreen(bool on) { fullscreen_ = on; }
  /// Read the canvas's CSS size and the device pixel ratio; size the drawing buffer to match.
  void refreshSize();

 private:
  void pollGamepads(InputMapper& input);
  std::string canvas_;
  intptr_t context_ = 0;
  bool listening_ = false;
  std::vector<Event> events_;
  bool hidden_ = false;
  /// In the background now; away_ is that or was so during the last events handled.
  bool awayNow_ = false, away_ = false;
  bool fullscreen_ = false;
  bool leftDown_ = false;
  bool backPressed_ = false, backReleasePending_ = false;
  float wheel_ = 0.0f;  // wheel notches not yet whole (a touchpad's small steps)
  float scale_ = 1.0f;  // drawing-buffer pixels per CSS pixel
  bool touch_ = false;  // a coarse pointer: fingers
  double cssW_ = 0.0, cssH_ = 0.0;
  /// Where the canvas's top left lies in the page (CSS pixels): it keeps clear of a phone's notch
  /// and rounded corners (the page's safe area), and the page's pointers are measured from there.
  double cssLeft_ = 0.0, cssTop_ = 0.0;
  int pixelW_ = 1, pixelH_ = 1;
  std::string glVersion_;
  GamepadMapper pads_;
  DeviceTurn turn_;
  bool turnWanted_ = false;
  std::vector<bool> padOn_;  // by the page's gamepad index
};

}  // namespace backends
