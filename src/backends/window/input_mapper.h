// Turns the window's mouse, keyboard and real touches into the engine's touches of a frame.
//
// Real fingers pass through as they are. The mouse and keyboard drive synthetic fingers, so the
// game's touch areas stay the one path into the controls:
//   left button  a finger where the pointer is;
//   W A S D      a finger that goes down low in the move area (left 5/6, outside the aim area)
//                and moves toward the keys' direction;
//   right button a finger in the aim area that the mouse drags (it lifts and goes down again at
//                the area's centre when it reaches the edge);
//   F            a finger resting in the middle of the fire area;
//   Z            a tap in the middle of the zoom area: down one frame, up the next.
// The areas are the game's touch controls' (setAreas), or until it gives them the right-handed
// ones of a 200 reference-pixel square: fire in the top-right corner, zoom left of it.
// The mouse wheel is no finger: its notches wait for the client to move the zoom slider with.
// Positions are window pixels with the origin at the bottom left, y upward.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace backends {

enum class ClientKey { W, A, S, D, F, Z, B, Space, Escape };

/// Where the game's touch areas are: window pixels, origin bottom left, x y width height.
struct TouchAreas {
  glm::vec4 move, aim, fire, zoom;
};

class InputMapper {
 public:
  /// Finger ids of the synthetic fingers (real fingers are numbered from 0).
  static constexpr int kMouseFinger = 100, kMoveFinger = 101, kAimFinger = 102, kFireFinger = 103, kZoomFinger = 104;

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
  /// The mouse wheel turned: positive notches away from the player.
  void wheel(int notches) { wheel_ += notches; }
  /// The wheel's notches since the last call.
  int takeWheel() { return std::exchange(wheel_, 0); }
  /// The window lost focus: every finger is cancelled and every key released.
  void cancelAll();

  /// The touches of the frame about to run; advances every finger's phase.
  std::vector<engine::Touch> frameTouches();

  bool held(ClientKey k) const { return keys_[static_cast<int>(k)]; }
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
  static glm::vec2 middle(glm::vec4 r) { return {r.x + 0.5f * r.z, r.y + 0.5f * r.w}; }
  bool insideAim(glm::vec2 p) const;

  std::vector<Finger> fingers_;
  std::vector<int64_t> realIds_;  // index = our finger id
  bool keys_[9] = {};
  bool rightHeld_ = false;
  int wheel_ = 0;
  int width_ = 1280, height_ = 720;
  std::optional<TouchAreas> areas_;
};

}  // namespace backends
