#include "backends/window/input_mapper.h"

#include <algorithm>

namespace backends {

namespace {
constexpr float kStickReach = 60.0f;  // pixels the move finger travels from where it went down
constexpr float kAimMargin = 12.0f;
}  // namespace

void InputMapper::setScreen(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

InputMapper::Finger* InputMapper::find(int id) {
  for (auto& f : fingers_)
    if (f.id == id && !f.ended) return &f;
  return nullptr;
}

void InputMapper::press(int id, glm::vec2 p, bool tap) {
  if (find(id)) return;
  fingers_.push_back({id, p, true, false, false, false, tap});
}

void InputMapper::move(int id, glm::vec2 p) {
  Finger* f = find(id);
  if (!f || f->position == p) return;
  f->position = p;
  f->moved = true;
}

void InputMapper::release(int id, glm::vec2 p) {
  if (Finger* f = find(id)) {
    f->position = p;
    f->ended = true;
  }
}

void InputMapper::release(int id) {
  if (Finger* f = find(id)) f->ended = true;
}

int InputMapper::realId(int64_t platformId) {
  for (size_t i = 0; i < realIds_.size(); ++i)
    if (realIds_[i] == platformId) return static_cast<int>(i);
  // Reuse a free slot so ids stay small, as a phone numbers its fingers.
  for (size_t i = 0; i < realIds_.size(); ++i)
    if (realIds_[i] == -1 && !find(static_cast<int>(i))) {
      realIds_[i] = platformId;
      return static_cast<int>(i);
    }
  realIds_.push_back(platformId);
  return static_cast<int>(realIds_.size() - 1);
}

void InputMapper::mouseButton(int button, bool down, glm::vec2 p) {
  if (button == 1) {
    if (down)
      press(kMouseFinger, p);
    else
      release(kMouseFinger, p);
  } else if (button == 3) {
    rightHeld_ = down;
    if (down)
      press(kAimFinger, aimCenter());
    else
      release(kAimFinger);
  }
}

TouchAreas InputMapper::areas() const {
  if (areas_) return *areas_;
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float square = 200.0f * engine::referenceScale(width_, height_);
  return {{0.0f, 0.0f, w / 1.2f, h},
          {0.22f * w, 0.2f * h, 0.6f * w, 0.75f * h},
          {w - square, h - square, square, square},
          {w - 2.0f * square, h - square, square, square}};
}

glm::vec2 InputMapper::moveBase() const {
  const TouchAreas a = areas();
  const bool leftFree = a.aim.x - a.move.x >= (a.move.x + a.move.z) - (a.aim.x + a.aim.z);
  const float inset = 0.12f * a.move.z;
  return {leftFree ? a.move.x + inset : a.move.x + a.move.z - inset, a.move.y + 0.12f * a.move.w};
}

bool InputMapper::insideAim(glm::vec2 p) const {
  const glm::vec4 aim = areas().aim;
  return p.x >= aim.x + kAimMargin && p.x <= aim.x + aim.z - kAimMargin && p.y >= aim.y + kAimMargin &&
         p.y <= aim.y + aim.w - kAimMargin;
}

void InputMapper::mouseMotion(glm::vec2 p, glm::vec2 delta) {
  move(kMouseFinger, p);
  if (!rightHeld_) return;
  if (Finger* f = find(kAimFinger)) {
    glm::vec2 next = f->position + delta;
    if (insideAim(next))
      move(kAimFinger, next);
    else
      release(kAimFinger);  // goes down again at the centre next frame
  }
}

void InputMapper::fingerDown(int64_t id, glm::vec2 p) { press(realId(id), p); }
void InputMapper::fingerMove(int64_t id, glm::vec2 p) { move(realId(id), p); }
void InputMapper::fingerUp(int64_t id, glm::vec2 p) {
  int ours = realId(id);
  release(ours, p);
  realIds_[static_cast<size_t>(ours)] = -1;
}

void InputMapper::key(ClientKey k, bool down) {
  keys_[static_cast<int>(k)] = down;
  if (k == ClientKey::F) {
    if (down)
      press(kFireFinger, firePoint());
    else
      release(kFireFinger);
  } else if (k == ClientKey::Z && down) {
    press(kZoomFinger, zoomPoint(), true);
  }
}

void InputMapper::cancelAll() {
  for (auto& f : fingers_)
    if (!f.ended) f.ended = f.canceled = true;
  std::fill(std::begin(keys_), std::end(keys_), false);
  rightHeld_ = false;
  std::fill(realIds_.begin(), realIds_.end(), -1);
}

glm::vec2 InputMapper::moveDirection() const {
  glm::vec2 d(0.0f);
  if (held(ClientKey::W)) d.y += 1;
  if (held(ClientKey::S)) d.y -= 1;
  if (held(ClientKey::D)) d.x += 1;
  if (held(ClientKey::A)) d.x -= 1;
  return glm::length(d) > 0 ? glm::normalize(d) : d;
}

std::vector<engine::Touch> InputMapper::frameTouches() {
  // The keyboard stick: down at its base, then out toward the keys; up when no key is held.
  bool anyMoveKey = held(ClientKey::W) || held(ClientKey::A) || held(ClientKey::S) || held(ClientKey::D);
  if (Finger* f = find(kMoveFinger)) {
    if (!anyMoveKey)
      release(kMoveFinger);
    else if (!f->began)
      move(kMoveFinger, moveBase() + moveDirection() * kStickReach);
  } else if (anyMoveKey) {
    press(kMoveFinger, moveBase());
  }
  // Goes down again at the centre the frame after it lifted at the edge.
  if (rightHeld_ && std::none_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id == kAimFinger; }))
    press(kAimFinger, aimCenter());
  // A finger cancelled before the game saw it go down never existed for the game.
  std::erase_if(fingers_, [](const Finger& f) { return f.began && f.canceled; });

  std::vector<engine::Touch> out;
  for (Finger& f : fingers_) {
    engine::TouchPhase phase;
    if (f.began)
      phase = engine::TouchPhase::Began;
    else if (f.ended)
      phase = f.canceled ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended;
    else if (f.moved)
      phase = engine::TouchPhase::Moved;
    else
      phase = engine::TouchPhase::Stationary;
    out.push_back({f.id, f.position, phase});
  }
  // Advance: a finger that ended is reported once and goes; one that began and ended within a
  // frame is reported began now and ended next frame; a tap lifts in the frame after it went down.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended && !f.began; });
  for (Finger& f : fingers_) {
    if (f.began && f.tap) f.ended = true;
    f.began = false;
    f.moved = false;
  }
  return out;
}

}  // namespace backends
