#include "backends/window/input_mapper.h"

#include <algorithm>
#include <utility>

#include "platform/engine/key_code.h"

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
    rightHeld_ = down;  // the aim finger goes down and up with the frame (driveAim)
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
  if (rightHeld_) mouseMotion_ += delta;
}

// The aim finger of the coming frame. It gives the game the drag the mouse and the stick mean
// together: the mouse's as its own finger would give it (the gap to an anchor that halves it), the
// stick's as it comes. Placed at the game's anchor plus that drag, it gives exactly that; where
// that lies past the area's edge it lifts as far as it can go, and the other finger goes down at
// the centre in the same frame to give the rest in the next.
void InputMapper::driveAim(float dt) {
  const bool wanted = rightHeld_ || look_ != glm::vec2(0.0f);
  Finger* f = find(aimId_);
  if (!wanted || !f) {
    if (f) release(aimId_);
    if (wanted) {
      press(aimId_, aimCenter());
      aimAnchor_ = aimCenter();
    }
    mouseMotion_ = mouseAt_ = mouseAnchor_ = carry_ = glm::vec2(0.0f);
    return;
  }
  mouseAt_ += std::exchange(mouseMotion_, glm::vec2(0.0f));
  const glm::vec2 mouse = mouseAt_ - mouseAnchor_;
  mouseAnchor_ += 0.5f * mouse;
  const glm::vec2 drag = mouse + 2.0f * look_ * dt + std::exchange(carry_, glm::vec2(0.0f));
  const glm::vec2 to = aimAnchor_ + drag;
  if (insideAim(to)) {
    move(aimId_, to);
    aimAnchor_ += 0.5f * (to - aimAnchor_);
    return;
  }
  const glm::vec4 aim = areas().aim;
  const glm::vec2 lift =
      glm::clamp(to, glm::vec2(aim.x, aim.y) + kAimMargin, glm::vec2(aim.x + aim.z, aim.y + aim.w) - kAimMargin);
  carry_ = drag - (lift - aimAnchor_);
  release(aimId_, lift);
  aimId_ = aimId_ == kAimFinger ? kAimHandOverFinger : kAimFinger;
  press(aimId_, aimCenter());
  aimAnchor_ = aimCenter();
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
  if (down) pressed_[static_cast<int>(k)] = true;
  if (k == ClientKey::F) {
    if (down)
      press(kFireFinger, firePoint());
    else
      release(kFireFinger);
  } else if (k == ClientKey::Z && down) {
    press(kZoomFinger, zoomPoint(), true);
  }
}

void InputMapper::setBindings(const std::vector<std::pair<std::string, int>>& bindings) {
  static constexpr std::pair<const char*, ClientKey> kActions[] = {{"Move Forward", ClientKey::W},
                                                                   {"Move Left", ClientKey::A},
                                                                   {"Move Back", ClientKey::S},
                                                                   {"Move Right", ClientKey::D},
                                                                   {"Fire", ClientKey::F},
                                                                   {"Zoom", ClientKey::Z},
                                                                   {"Hold Breath", ClientKey::B},
                                                                   {"Jump", ClientKey::Space},
                                                                   {"Back", ClientKey::Escape},
                                                                   {"Full Screen", ClientKey::FullScreen},
                                                                   {"Frame Figures", ClientKey::Figures},
                                                                   {"Screenshot", ClientKey::Screenshot}};
  bindings_.clear();
  for (const auto& [name, code] : bindings)
    for (const auto& [action, k] : kActions)
      if (name == action) bindings_.emplace_back(code, k);
}

std::optional<ClientKey> InputMapper::keyCode(int code, bool down) {
  namespace kc = engine::keycode;
  // A release lets go of what the press drove, whatever the bindings became meanwhile.
  if (!down) {
    auto it = std::find_if(down_.begin(), down_.end(), [&](const auto& d) { return d.first == code; });
    if (it == down_.end()) return std::nullopt;
    ClientKey k = it->second;
    down_.erase(it);
    key(k, false);
    return k;
  }
  if (capturing_) {
    keyPresses_.push_back(code);
    return std::nullopt;
  }
  std::optional<ClientKey> k;
  // The arrows move as W A S D do, and walk the focus; Enter presses the focused control.
  static constexpr std::pair<int, std::pair<ClientKey, FocusStep>> kArrows[] = {
      {kc::Up, {ClientKey::W, FocusStep::Up}},
      {kc::Left, {ClientKey::A, FocusStep::Left}},
      {kc::Down, {ClientKey::S, FocusStep::Down}},
      {kc::Right, {ClientKey::D, FocusStep::Right}}};
  for (const auto& [arrow, does] : kArrows)
    if (code == arrow) {
      focus(does.second);
      k = does.first;
    }
  if (code == kc::Enter) focus(FocusStep::Press);
  for (const auto& [bound, action] : bindings_)
    if (!k && bound == code) k = action;
  if (k && std::none_of(down_.begin(), down_.end(), [&](const auto& d) { return d.first == code; })) {
    down_.emplace_back(code, *k);
    key(*k, true);
  }
  return k;
}

void InputMapper::cancelAll() {
  for (auto& f : fingers_)
    if (!f.ended) f.ended = f.canceled = true;
  std::fill(std::begin(keys_), std::end(keys_), false);
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(tapped_), std::end(tapped_), false);
  down_.clear();
  rightHeld_ = false;
  stick_ = look_ = glm::vec2(0.0f);
  std::fill(realIds_.begin(), realIds_.end(), -1);
}

glm::vec2 InputMapper::moveDirection() const {
  glm::vec2 d(0.0f);
  if (held(ClientKey::W)) d.y += 1;
  if (held(ClientKey::S)) d.y -= 1;
  if (held(ClientKey::D)) d.x += 1;
  if (held(ClientKey::A)) d.x -= 1;
  if (glm::length(d) > 0) return glm::normalize(d);
  // A stick leans the finger only as far as it leans itself.
  float lean = glm::length(stick_);
  return lean > 1.0f ? stick_ / lean : stick_;
}

std::vector<engine::Touch> InputMapper::frameTouches(float dt) {
  std::copy(std::begin(pressed_), std::end(pressed_), std::begin(tapped_));
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  // The keyboard stick: down at its base, then out toward the keys (or the gamepad's stick); up
  // when no key is held and the stick is at rest.
  bool anyMoveKey =
      held(ClientKey::W) || held(ClientKey::A) || held(ClientKey::S) || held(ClientKey::D) || stick_ != glm::vec2(0.0f);
  if (Finger* f = find(kMoveFinger)) {
    if (!anyMoveKey)
      release(kMoveFinger);
    else if (!f->began)
      move(kMoveFinger, moveBase() + moveDirection() * kStickReach);
  } else if (anyMoveKey) {
    press(kMoveFinger, moveBase());
  }
  driveAim(dt);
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
