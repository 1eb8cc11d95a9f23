// Input as the scripts see it: touches, screen size, virtual buttons and keys.
// Backends (the window, the driver) fill it before each frame.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Pixels, origin at the bottom-left corner, y upward.
  Vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Home };

class Input {
 public:
  /// Touches of this frame, in the order the platform lists them.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void setScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  /// Screen pixels per CSS pixel (a browser's pixel ratio as its page draws; 1 on the desktop) and
  /// whether fingers touch the screen: the UI's least sizes for a finger and an eye follow them.
  float pixelsPerCss() const { return pixelsPerCss_; }
  bool touchScreen() const { return touchScreen_; }
  void setDevice(float pixelsPerCss, bool touchScreen) {
    pixelsPerCss_ = pixelsPerCss > 0.0f ? pixelsPerCss : 1.0f;
    touchScreen_ = touchScreen;
  }

  /// Held state of a virtual button ("Jump").
  bool getButton(std::string_view name) const;
  void setButton(std::string_view name, bool held);
  /// Names of the virtual buttons held now, sorted.
  std::vector<std::string> heldButtons() const;
  /// Held state of a key (the back key is Escape).
  bool getKey(Key key) const;
  void setKey(Key key, bool held);

  /// The keyboard's keys pressed this frame (codes of engine/key_code.h), for a script that asks
  /// the player for a key; the window fills it only while capturingKeys() is on.
  const std::vector<int>& keysPressed() const { return keysPressed_; }
  void setKeysPressed(std::vector<int> codes) { keysPressed_ = std::move(codes); }
  /// While on, the keyboard's presses go to keysPressed() alone and no key acts in the game.
  bool capturingKeys() const { return capturingKeys_; }
  void setCapturingKeys(bool on) { capturingKeys_ = on; }
  /// The player's keys: action name ("Fire") and the key code bound to it. The game's settings
  /// set them; the window's input mapper follows them.
  const std::vector<std::pair<std::string, int>>& keyBindings() const { return keyBindings_; }
  void setKeyBindings(std::vector<std::pair<std::string, int>> bindings) { keyBindings_ = std::move(bindings); }

 private:
  std::vector<Touch> touches_;
  std::unordered_map<std::string, bool> buttons_;
  bool keys_[2] = {false, false};
  std::vector<int> keysPressed_;
  bool capturingKeys_ = false;
  std::vector<std::pair<std::string, int>> keyBindings_;
  int width_ = 1920;
  int height_ = 1080;
  float pixelsPerCss_ = 1.0f;
  bool touchScreen_ = false;
};

const char* touchPhaseName(TouchPhase p);
/// Parses "began", "moved", "stationary", "ended", "canceled" (any case); false if unknown.
bool parseTouchPhase(std::string_view s, TouchPhase& out);

}  // namespace engine
