/*
 * Merges the state of several gamepads into one set of sticks and held keys for an InputMapper.
 * Each axis or button event updates its own pad's record, then apply() recombines the pads and
 * passes on the result. Zoom taps and focus steps skip that merge: they go out once, straight from
 * the event that starts them.
 */
#include "backends/window/gamepad_mapper.h"

#include <algorithm>
#include <utility>

namespace backends {

namespace {
// A trigger fires past this and lets go below the lower mark, so a finger resting on it does not
// flicker the shot.
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.3f;

// Rescales the lean so motion starts from zero at the dead zone's rim instead of jumping: a lean
// of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A diagonal longer than 1 is capped at 1, and the early
// return also keeps a zero vector out of the division.
glm::vec2 pastDeadZone(glm::vec2 v) {
  float lean = glm::length(v);
  if (lean <= GamepadMapper::kDeadZone) return glm::vec2(0.0f);
  float reach = std::min((lean - GamepadMapper::kDeadZone) / (1.0f - GamepadMapper::kDeadZone), 1.0f);
  return v / lean * reach;
}
}  // namespace

GamepadMapper::Pad* GamepadMapper::find(int pad) {
  for (Pad& p : pads_)
    if (p.id == pad) return &p;
  return nullptr;
}

// An event from an unknown id creates its pad. The reference holds only until pads_ next grows or
// shrinks.
GamepadMapper::Pad& GamepadMapper::at(int pad) {
  if (Pad* p = find(pad)) return *p;
  pads_.push_back({pad});
  return pads_.back();
}

void GamepadMapper::added(int pad) { at(pad); }

// Applying after the erase releases the keys that only this pad held.
void GamepadMapper::removed(int pad, InputMapper& input) {
  std::erase_if(pads_, [&](const Pad& p) { return p.id == pad; });
  apply(input);
}

void GamepadMapper::axis(int pad, PadAxis a, float value, InputMapper& input) {
  Pad& p = at(pad);
  p.axes[static_cast<int>(a)] = std::clamp(value, -1.0f, 1.0f);
  if (a == PadAxis::RightTrigger) {
    // Between the two marks neither line acts, so fire keeps its last state.
    if (value >= kTriggerDown) p.fire = true;
    if (value <= kTriggerUp) p.fire = false;
  } else if (a == PadAxis::LeftTrigger) {
    // Pulling to 0.6 taps once; easing to 0.4 keeps zoom set, so pulling again does not tap until
    // the value has dropped to 0.3.
    bool pulled = value >= kTriggerDown || (p.zoom && value > kTriggerUp);
    if (pulled && !p.zoom) input.key(ClientKey::Z, true);  // a tap of zoom
    p.zoom = pulled;
  }
  apply(input);
}

void GamepadMapper::button(int pad, PadButton b, bool down, InputMapper& input) {
  Pad& p = at(pad);
  bool& was = p.buttons[static_cast<int>(b)];
  // Repeated down events for a held button add no further focus steps.
  if (down && !was) {
    static constexpr std::pair<PadButton, FocusStep> kSteps[] = {{PadButton::A, FocusStep::Press},
                                                                 {PadButton::DpadUp, FocusStep::Up},
                                                                 {PadButton::DpadDown, FocusStep::Down},
                                                                 {PadButton::DpadLeft, FocusStep::Left},
                                                                 {PadButton::DpadRight, FocusStep::Right}};
    for (const auto& [button, step] : kSteps)
      if (b == button) input.focus(step);
  }
  was = down;
  apply(input);
}

void GamepadMapper::apply(InputMapper& input) {
  glm::vec2 move(0.0f), look(0.0f);
  bool now[kClientKeys] = {};
  for (const Pad& p : pads_) {
    auto axis = [&](PadAxis a) { return p.axes[static_cast<int>(a)]; };
    auto button = [&](PadButton b) { return p.buttons[static_cast<int>(b)]; };
    // The pad leaning furthest steers.
    glm::vec2 m = pastDeadZone({axis(PadAxis::LeftX), axis(PadAxis::LeftY)});
    glm::vec2 l = pastDeadZone({axis(PadAxis::RightX), axis(PadAxis::RightY)});
    if (glm::length(m) > glm::length(move)) move = m;
    if (glm::length(l) > glm::length(look)) look = l;
    now[static_cast<int>(ClientKey::F)] |= p.fire;
    now[static_cast<int>(ClientKey::Escape)] |= button(PadButton::B);
    now[static_cast<int>(ClientKey::B)] |= button(PadButton::X);
    now[static_cast<int>(ClientKey::Space)] |= button(PadButton::Y);
    now[static_cast<int>(ClientKey::Pause)] |= button(PadButton::Start);
  }
  input.stick(move);
  // Pixels a second: a full lean on a 720-pixel-high screen gives 0.9 * 720 = 648.
  input.look(look * kLookSpeed * input.screen().y);
  // Only changes reach the mapper, so a key held on the keyboard is not let go by a pad at rest.
  for (int k = 0; k < kClientKeys; ++k)
    if (now[k] != held_[k]) {
      // held_ is the merged state last sent, so with two pads firing the key goes up only when
      // both let go.
      held_[k] = now[k];
      input.key(static_cast<ClientKey>(k), now[k]);
    }
}

}  // namespace backends
