// SDL's own virtual game controller (no device) plugged into the real window while its input
// runs: the trigger fires, the stick moves, B is the back key, the d-pad steps the focus, and
// unplugging it lets go of all of it. Run on a virtual display (client_gamepad.cmake).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "backends/sdl/sdl_window.h"
#include "backends/window/input_mapper.h"

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

}  // namespace

int main() {
  backends::SdlWindow window;
  std::string error;
  if (!window.open("gamepad check", 640, 360, false, error)) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  backends::InputMapper input;
  const backends::Window::Handlers handlers;
  auto pump = [&] {
    for (int i = 0; i < 3; ++i) window.pumpEvents(input, handlers);
  };

  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.name = "virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&pad);
  if (index < 0) {
    std::fprintf(stderr, "no virtual controller: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  pump();
  input.frameTouches(1.0f / 60.0f);

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: forward
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  pump();
  expect(input.held(backends::ClientKey::F), "the right trigger holds fire");
  expect(input.held(backends::ClientKey::Escape), "B holds the back key");
  const auto steps = input.takeFocusSteps();
  expect(steps.size() == 1 && steps[0] == backends::FocusStep::Down, "the d-pad steps the focus once");
  input.frameTouches(1.0f / 60.0f);
  bool forward = false;
  for (const engine::Touch& t : input.frameTouches(1.0f / 60.0f))
    if (t.fingerId == backends::InputMapper::kMoveFinger) forward = t.position.y > input.moveBase().y;
  expect(forward, "the left stick pushed away moves forward");

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  pump();
  expect(!input.held(backends::ClientKey::F) && !input.held(backends::ClientKey::Escape),
         "unplugged, it lets go of fire and back");
  bool lifted = false;
  for (const engine::Touch& t : input.frameTouches(1.0f / 60.0f))
    if (t.fingerId == backends::InputMapper::kMoveFinger) lifted = t.phase == engine::TouchPhase::Ended;
  expect(lifted, "unplugged, the move finger lifts");
  return failures == 0 ? 0 : 1;
}
