// What the window's mapper hands the game, read back through the touch controls' own areas as
// the controls build them for the window's screen: the input tests' fixture.
#pragma once

#include <vector>

#include "backends/window/input_mapper.h"
#include "controls/fps_input_controller.h"
#include "platform/kit/touch_area.h"
#include "state/settings.h"

namespace wptest {

using backends::ClientKey;
using backends::InputMapper;
using engine::TouchPhase;

inline constexpr float W = 1280, H = 720;
inline constexpr float kFrame = 1.0f / 60.0f;

struct Areas {
  kit::TouchArea move, aim, fire, zoom;
};

inline Areas areasFor(int width, int height, bool leftHanded = false, int sizePercent = 100) {
  engine::Engine e;
  e.input().setScreenSize(width, height);
  wildpath::settings::write(e.prefs(), wildpath::settings::LeftHanded, leftHanded ? 1 : 0);
  wildpath::settings::write(e.prefs(), wildpath::settings::TouchSize, sizePercent);
  auto* controls = e.createObject("Player")->addComponent<wildpath::FPSInputController>();
  e.runStarts();
  return {controls->touchMove, controls->touchAim, controls->touchShoot, controls->touchZoom};
}

struct Frame {
  engine::Input input;
  std::vector<engine::Touch> touches;
};

inline Frame next(InputMapper& m) {
  Frame f;
  f.input.setScreenSize(int(W), int(H));
  f.touches = m.frameTouches(kFrame);
  f.input.setTouches(f.touches);
  return f;
}

inline InputMapper mapper() {
  InputMapper m;
  m.setScreen(int(W), int(H));
  return m;
}

}  // namespace wptest
