// Turns the window's mouse, keyboard and real touches into the engine's touches of a frame.
//
// Real fingers pass through as they are. The mouse and keyboard drive synthetic fingers, so the
// game's touch areas stay the one path into the controls:
//   left button  a finger where the pointer is;
//   W A S D      a finger that goes down low in the move area (left 5/6, outside the aim area)
//                and moves toward the keys' direction;
//   right button a finger in the aim area that the mouse drags; near the area's edge it lifts
//                and another goes down at the centre in the same frame, carrying on the drag the
//                first could not give, so a long turn loses nothing at any frame rate;
//   F            a finger resting in the middle of the fire area;
//   Z            a tap in the middle of the zoom area: down one frame, up the next.
// The areas are the game's touch controls' (setAreas), or until it gives them the right-handed
// ones of a 200 reference-pixel square: fire in the top-right corner, zoom left of it.
// The letters are the defaults: the keyboard's keys reach these actions through the player's
// bindings (keyCode). A gamepad (GamepadMapper) leans the move finger with its left stick and
// drags the aim finger with its right one.
// The mapper places the aim finger by the touch controls' drag rule (an anchor that trails the
// finger by half the gap each frame), where the game reads the drag the mouse and stick mean.
// The mouse wheel is no finger: its notches wait for the client to move the zoom slider with; the
// focus steps of the arrows and the d-pad wait for the client's UiFocus.
// Positions are window pixels with the origin at the bottom left, y upward.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace backends {

/// The game's keyboard actions, named by their default keys (move W A S D, fire F, zoom Z, hold
/// breath B, jump Space, back Escape), and the window's own (full screen, frame figures,
/// screenshot) and a gamepad's Start (pause).
enum class ClientKey { W, A, S, D, F, Z, B, Space, Escape, FullScreen, Figures, Screenshot, Pause };
inline constexpr int kClientKeys = static_cast<int>(ClientKey::Pause) + 1;

/// A step of the UI's focus: a direction of the d-pad or the arrows, or A or Enter.
enum class FocusStep { Up, Down, Left, Right, Press };

/// Where the game's touch areas are: window pixels, origin bottom left, x y width height.
struct TouchAreas {
  glm::vec4 move, aim, fire, zoom;
};

class InputMapper {
 public:
  /// Finger ids of the synthetic fingers (real fingers are numbered from 0).
  static constexpr int kMouseFinger = 100, kMoveFinger = 101, kAimFinger = 102, kFireFinger = 103, kZoomFinger = 104,
                       kAimHandOverFinger = 105;

  void setScreen(int width, int height);
  /// The touch controls' areas on this screen, or none (back to the right-handed defaults).
  void setAreas(const std::optional<TouchAreas>& areas) { areas_ = areas; }
  void mouseButton(int button, bool down, glm::vec2 position);  ///< 1 left, 3 right
  /// The pointer moved to `position`; `delta` is the motion (relative while the right button is held).
  void mouseMotion(glm::vec2 position, glm::vec2 delta);
  void fingerDown(int64_t id, glm::vec2 position);
  void fingerMove(int64_t id, glm::vec2 position);
  void fingerUp(int64_t id, glm::vec2 position);
  void key(ClientKey k, bool down);
  /// The keyboard's key `code` (engine/key_code.h) went down or up: it acts as the action bound
  /// to it; the arrows also move and walk the focus, and Enter presses the focused control. While
  /// capturing, a press only waits in takeKeyPresses(). Returns the action it drove, if any.
  std::optional<ClientKey> keyCode(int code, bool down);
  /// The player's bindings: action names as the engine's input keeps them ("Fire") and key codes.
  /// An unknown name is passed over; a code bound twice drives the first action.
  void setBindings(const std::vector<std::pair<std::string, int>>& bindings);
  /// Capture the keyboard for a script that asks for a key (engine::Input::capturingKeys).
  void setCapturing(bool on) { capturing_ = on; }
  /// The keys pressed while capturing, since the last call.
  std::vector<int> takeKeyPresses() { return std::exchange(keyPresses_, {}); }
  /// Walk or press the UI's focus.
  void focus(FocusStep step) { focusSteps_.push_back(step); }
  /// The focus steps since the last call, in order.
  std::vector<FocusStep> takeFocusSteps() { return std::exchange(focusSteps_, {}); }
  /// A gamepad's left stick, up to length 1: the move finger leans as far as the stick.
  void stick(glm::vec2 lean) { stick_ = lean; }
  /// A gamepad's right stick: the aim finger drags as a finger under way at `velocity` pixels a
  /// second does (a drag of twice its travel a frame), every frame alike: a rate.
  void look(glm::vec2 velocity) { look_ = velocity; }
  /// The mouse wheel turned: positive notches away from the player.
  void wheel(int notches) { wheel_ += notches; }
  /// The wheel's notches since the last call.
  int takeWheel() { return std::exchange(wheel_, 0); }
  /// The window lost focus: every finger is cancelled and every key released.
  void cancelAll();

  /// The touches of the frame about to run, `dt` seconds after the last; advances every finger's
  /// phase, and the keys pressed since the last call count as down() in this frame.
  std::vector<engine::Touch> frameTouches(float dt);

  /// Whether the key is held now.
  bool held(ClientKey k) const { return keys_[static_cast<int>(k)]; }
  /// Whether the key counts as held in the frame of the last frameTouches(): held now, or pressed
  /// since the frame before, so a press that begins and ends between two frames acts once.
  bool down(ClientKey k) const { return keys_[static_cast<int>(k)] || tapped_[static_cast<int>(k)]; }
  bool rightHeld() const { return rightHeld_; }
  glm::vec2 screen() const { return {float(width_), float(height_)}; }

  /// The areas the synthetic fingers go down in on this screen.
  TouchAreas areas() const;
  /// Where the synthetic fingers go down: low in the move area on the side the aim area leaves
  /// free, the middle of the aim area, of the fire square and of the zoom square.
  glm::vec2 moveBase() const;
  glm::vec2 aimCenter() const { return middle(areas().aim); }
  glm::vec2 firePoint() const { return middle(areas().fire); }
  glm::vec2 zoomPoint() const { return middle(areas().zoom); }

 private:
  struct Finger {
    int id;
    glm::vec2 position;
    bool began = true;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
    bool tap = false;
  };
  Finger* find(int id);
  void press(int id, glm::vec2 position, bool tap = false);
  void move(int id, glm::vec2 position);
  void release(int id, glm::vec2 position);
  void release(int id);
  int realId(int64_t platformId);
  glm::vec2 moveDirection() const;
  void driveAim(float dt);
  static glm::vec2 middle(glm::vec4 r) { return {r.x + 0.5f * r.z, r.y + 0.5f * r.w}; }
  bool insideAim(glm::vec2 p) const;

  std::vector<Finger> fingers_;
  std::vector<int64_t> realIds_;  // index = our finger id
  bool keys_[kClientKeys] = {};
  // Pressed since the last frame, and pressed before the frame now being fed (what down() sees).
  bool pressed_[kClientKeys] = {};
  bool tapped_[kClientKeys] = {};
  std::vector<std::pair<int, ClientKey>> bindings_;
  std::vector<std::pair<int, ClientKey>> down_;  // keys held now and the action each drove
  bool capturing_ = false;
  std::vector<int> keyPresses_;
  std::vector<FocusStep> focusSteps_;
  glm::vec2 stick_{0.0f}, look_{0.0f};
  bool rightHeld_ = false;
  // The aim finger now (one of two ids, for a hand-over within a frame), the game's anchor for it as
  // the drag rule moves it, the mouse's motion waiting for the frame, the mouse's own finger and
  // anchor (unbounded by the area: the drag the mouse means) and the drag a lift left to give.
  int aimId_ = kAimFinger;
  glm::vec2 aimAnchor_{0.0f};
  glm::vec2 mouseMotion_{0.0f}, mouseAt_{0.0f}, mouseAnchor_{0.0f};
  glm::vec2 carry_{0.0f};
  int wheel_ = 0;
  int width_ = 1280, height_ = 720;
  std::optional<TouchAreas> areas_;
};

}  // namespace backends
