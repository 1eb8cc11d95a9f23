/*
 * Sends window events to the UI or the game's input. A press the UI takes never reaches the
 * InputMapper, while moves and releases go to both, since the mapper ignores a finger it does not
 * hold down.
 */
#include "backends/window/window.h"

namespace backends {

// Releases must pass through keyCode too, or the action would stay held. A press made while
// capturing returns no action, so it triggers no window shortcut.
void routeKey(Window& window, InputMapper& input, const Window::Handlers& handlers, int code, bool down) {
  std::optional<ClientKey> k = input.keyCode(code, down);
  if (!down || !k) return;
  if (*k == ClientKey::FullScreen) window.setFullscreen(!window.fullscreen());
  if (*k == ClientKey::Figures && handlers.key) handlers.key(WindowKey::ToggleFigures);
  if (*k == ClientKey::Screenshot && handlers.key) handlers.key(WindowKey::Screenshot);
}

bool PointerRouter::toUi(PointerEvent::Kind kind, glm::vec2 position, int pointer) {
  return handlers_.pointer ? handlers_.pointer(PointerEvent{kind, position, pointer}) : false;
}

void PointerRouter::mouseLeft(bool down, glm::vec2 p) {
  if (down) {
    if (!toUi(PointerEvent::Kind::Down, p, 0)) input_.mouseButton(1, true, p);
  } else {
    toUi(PointerEvent::Kind::Up, p, 0);
    input_.mouseButton(1, false, p);
  }
}

void PointerRouter::mouseMotion(glm::vec2 p, glm::vec2 delta, bool leftHeld) {
  if (leftHeld) toUi(PointerEvent::Kind::Move, p, 0);
  input_.mouseMotion(p, delta);
}

// UI numbers start at 1 because the mouse uses 0.
void PointerRouter::finger(PointerEvent::Kind kind, int64_t platformId, glm::vec2 p) {
  // The UI tells fingers apart by a small number; the platform's ids may be large.
  const int pointer = 1 + static_cast<int>(platformId & 0xffff);
  switch (kind) {
    case PointerEvent::Kind::Down:
      if (!toUi(kind, p, pointer)) input_.fingerDown(platformId, p);
      break;
    case PointerEvent::Kind::Move:
      toUi(kind, p, pointer);
      input_.fingerMove(platformId, p);
      break;
    case PointerEvent::Kind::Up:
      toUi(kind, p, pointer);
      // Needed even for a finger the UI took: fingerMove may have claimed an id slot for it, which
      // this frees.
      input_.fingerUp(platformId, p);
      break;
  }
}

}  // namespace backends
