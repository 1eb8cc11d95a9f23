#include "backends/web/web_window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "backends/gl/gl_api.h"
#include "platform/engine/key_code.h"

namespace backends {

namespace {

// A phone's screen at its full pixel ratio costs more fill than the game's looks gain; past these
// the drawing buffer is scaled up by the browser instead.
constexpr double kMaxPixelRatio = 2.0;
constexpr double kMaxLongSide = 2560.0;

using Kind = WebWindow::Event::Kind;

// Positions are the page's client coordinates; pumpEvents measures them from the canvas's corner.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* w = static_cast<WebWindow*>(data);
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
    w->queue({Kind::Cancel});
    return EM_TRUE;
  }
  const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::FingerDown
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::FingerMove
                                                         : Kind::FingerUp;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    WebWindow::Event ev{kind};
    ev.position = {float(t.clientX), float(t.clientY)};
    ev.id = t.identifier;
    w->queue(ev);
  }
  return EM_TRUE;  // no scroll, no zoom, no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* w = static_cast<WebWindow*>(data);
  WebWindow::Event ev{type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                         : Kind::MouseMove};
  ev.position = {float(e->clientX), float(e->clientY)};
  ev.delta = {float(e->movementX), float(e->movementY)};
  ev.button = e->button;
  w->queue(ev);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// A wheel turn in notches away from the player: the page's deltaY grows toward the player, in
// pixels (about 100 a notch), lines (3) or pages.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* data) {
  const double perNotch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
  WebWindow::Event ev{Kind::Wheel};
  ev.notches = static_cast<float>(-e->deltaY / perNotch);
  static_cast<WebWindow*>(data)->queue(ev);
  return EM_TRUE;  // the page does not scroll
}

namespace kc = engine::keycode;

// The page's keys beside the letters and digits, by their position, as the game numbers them.
constexpr std::pair<const char*, int> kKeys[] = {
    {"ArrowUp", kc::Up},  {"ArrowDown", kc::Down}, {"ArrowLeft", kc::Left}, {"ArrowRight", kc::Right},
    {"Space", kc::Space}, {"Escape", kc::Escape},  {"GoBack", kc::Escape},  {"Enter", kc::Enter}};

// The page's key by its position ("KeyW", "Digit1", "ArrowUp") as the game numbers it, 0 for one
// the browser keeps (the F keys, its shortcuts).
int keyOf(const char* code) {
  const size_t n = std::strlen(code);
  if (n == 4 && std::strncmp(code, "Key", 3) == 0) return code[3];
  if (n == 6 && std::strncmp(code, "Digit", 5) == 0) return code[5];
  for (const auto& [name, key] : kKeys)
    if (std::strcmp(code, name) == 0) return key;
  return 0;
}

// Whether keyOf gives the game's key `code` for some key of the page.
bool pageGets(int code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return true;
  return std::any_of(std::begin(kKeys), std::end(kKeys), [code](const auto& k) { return k.second == code; });
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  auto* w = static_cast<WebWindow*>(data);
  const int key = e->ctrlKey || e->metaKey || e->altKey ? 0 : keyOf(e->code);
  if (!key) return EM_FALSE;  // the browser keeps its own keys
  if (!e->repeat) {
    WebWindow::Event ev{Kind::Key};
    ev.key = key;
    ev.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    w->queue(ev);
  }
  return EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
  static_cast<WebWindow*>(data)->queue({Kind::Cancel});
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  static_cast<WebWindow*>(data)->queue({e->hidden ? Kind::Hidden : Kind::Shown});
  return EM_FALSE;
}

EM_BOOL onFullscreen(int, const EmscriptenFullscreenChangeEvent* e, void* data) {
  static_cast<WebWindow*>(data)->markFullscreen(e->isFullscreen);
  return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
  static_cast<WebWindow*>(data)->refreshSize();
  return EM_FALSE;
}

EM_BOOL onOrientation(int, const EmscriptenDeviceOrientationEvent* e, void* data) {
  static_cast<WebWindow*>(data)->oriented(e->alpha, e->beta, e->gamma);
  return EM_FALSE;
}

// Every listener of the page, set (for `w`) or removed (null).
void listen(const char* canvas, WebWindow* w) {
  const bool on = w != nullptr;
  emscripten_set_touchstart_callback(canvas, w, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchmove_callback(canvas, w, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchend_callback(canvas, w, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchcancel_callback(canvas, w, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_mousedown_callback(canvas, w, EM_TRUE, on ? onMouse : nullptr);
  // Releases and moves outside the canvas still belong to a press that began on it.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onMouse : nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onMouse : nullptr);
  emscripten_set_wheel_callback(canvas, w, EM_TRUE, on ? onWheel : nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onKey : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onBlur : nullptr);
  emscripten_set_visibilitychange_callback(w, EM_TRUE, on ? onVisibility : nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, on ? onResize : nullptr);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, w, EM_TRUE, on ? onFullscreen : nullptr);
}

}  // namespace

WebWindow::WebWindow(std::string canvas) : canvas_(std::move(canvas)) {}

WebWindow::~WebWindow() {
  if (listening_) listen(canvas_.c_str(), nullptr);
  if (turnWanted_) emscripten_set_deviceorientation_callback(nullptr, EM_TRUE, nullptr);
  if (context_) emscripten_webgl_destroy_context(context_);
}

void WebWindow::open() {
  listen(canvas_.c_str(), this);
  listening_ = true;
  // Sized before the context, so that its buffers are made once, at their size.
  refreshSize();
}

bool WebWindow::openGraphics(std::string& error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_TRUE;
  // Screenshots read the frame back after drawing it.
  attrs.preserveDrawingBuffer = EM_TRUE;
  // The renderer keeps to WebGL 2's core; asking for every extension costs a round trip each.
  attrs.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
  if (context_ <= 0) {
    context_ = 0;
    EM_ASM(Module.wildpathUnsupported && Module.wildpathUnsupported());
    error = "this browser has no WebGL 2";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glVersion_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
  return true;
}

void WebWindow::refreshSize() {
  double w = 0.0, h = 0.0;
  if (emscripten_get_element_css_size(canvas_.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1.0 || h < 1.0)
    return;
  double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  ratio = std::min(ratio, kMaxLongSide / std::max(w, h));
  cssW_ = w;
  cssH_ = h;
  cssLeft_ =
      EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().left; }, canvas_.c_str());
  cssTop_ =
      EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().top; }, canvas_.c_str());
  // A phone's or a tablet's screen: fingers, not a mouse, are its main pointer.
  touch_ = EM_ASM_INT({ return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ? 1 : 0; }) != 0;
  scale_ = static_cast<float>(std::max(ratio, 0.25));
  int pw = std::max(1, static_cast<int>(std::lround(w * scale_))),
      ph = std::max(1, static_cast<int>(std::lround(h * scale_)));
  // Setting a canvas's size, even to the one it has, makes its drawing buffer again.
  int canvasW = 0, canvasH = 0;
  emscripten_get_canvas_element_size(canvas_.c_str(), &canvasW, &canvasH);
  if (pw != canvasW || ph != canvasH) emscripten_set_canvas_element_size(canvas_.c_str(), pw, ph);
  pixelW_ = pw;
  pixelH_ = ph;
}

void WebWindow::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  if (on)
    emscripten_request_fullscreen(canvas_.c_str(), EM_TRUE);
  else
    emscripten_exit_fullscreen();
}

// A browser that asks before it tells the orientation (Safari) asks at the player's next tap:
// the page's shell does (web/shell.js), seeing Module.wildpathWantsTurn.
void WebWindow::wantTurn(bool on) {
  if (on == turnWanted_) return;
  turnWanted_ = on;
  turn_.reset();
  emscripten_set_deviceorientation_callback(this, EM_TRUE, on ? onOrientation : nullptr);
  EM_ASM({ Module.wildpathWantsTurn = !!$0; }, on ? 1 : 0);
}

void WebWindow::oriented(double alpha, double beta, double gamma) {
  // 0 when the page cannot tell: as a phone held upright.
  const double screenAngle =
      EM_ASM_DOUBLE({ return (screen.orientation && screen.orientation.angle) || window.orientation || 0; });
  turn_.reading(alpha, beta, gamma, screenAngle);
}

void WebWindow::vibrate(int ms) { emscripten_vibrate(ms); }

double WebWindow::seconds() const { return emscripten_get_now() / 1000.0; }

bool WebWindow::takeHidden() {
  bool hidden = hidden_;
  hidden_ = false;
  return hidden;
}

std::vector<int> WebWindow::keptKeys() const {
  std::vector<int> kept;
  // No key the game names lies above Page Down (key_code.h).
  for (int code = 1; code <= kc::PageDown; ++code)
    if (!kc::name(code).empty() && !pageGets(code)) kept.push_back(code);
  return kept;
}

void WebWindow::postAway(bool away) { queue({away ? Kind::Hidden : Kind::Shown}); }

void WebWindow::pressBack() { backPressed_ = true; }

// Pads with the browser's standard mapping: axes 0 to 3 the sticks (y downward), buttons 0 to 3
// A B X Y, 6 and 7 the triggers, 9 Start, 12 to 15 the d-pad.
void WebWindow::pollGamepads(InputMapper& input) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = emscripten_get_num_gamepads();
  if (count > static_cast<int>(padOn_.size())) padOn_.resize(static_cast<size_t>(count), false);
  for (int i = 0; i < static_cast<int>(padOn_.size()); ++i) {
    EmscriptenGamepadEvent g;
    const bool on = i < count && emscripten_get_gamepad_status(i, &g) == EMSCRIPTEN_RESULT_SUCCESS && g.connected &&
                    g.numAxes >= 4 && g.numButtons >= 16 && std::strcmp(g.mapping, "standard") == 0;
    if (!on) {
      if (padOn_[i]) pads_.removed(i, input);
      padOn_[i] = false;
      continue;
    }
    if (!padOn_[i]) pads_.added(i);
    padOn_[i] = true;
    static constexpr std::pair<PadAxis, int> kAxes[] = {
        {PadAxis::LeftX, 0}, {PadAxis::LeftY, 1}, {PadAxis::RightX, 2}, {PadAxis::RightY, 3}};
    for (const auto& [axis, k] : kAxes) pads_.axis(i, axis, static_cast<float>(k % 2 ? -g.axis[k] : g.axis[k]), input);
    pads_.axis(i, PadAxis::LeftTrigger, static_cast<float>(g.analogButton[6]), input);
    pads_.axis(i, PadAxis::RightTrigger, static_cast<float>(g.analogButton[7]), input);
    static constexpr std::pair<PadButton, int> kButtons[] = {
        {PadButton::A, 0},         {PadButton::B, 1},         {PadButton::X, 2},
        {PadButton::Y, 3},         {PadButton::Start, 9},     {PadButton::DpadUp, 12},
        {PadButton::DpadDown, 13}, {PadButton::DpadLeft, 14}, {PadButton::DpadRight, 15}};
    for (const auto& [button, k] : kButtons) pads_.button(i, button, g.digitalButton[k], input);
  }
}

bool WebWindow::pumpEvents(InputMapper& input, const Handlers& h) {
  refreshSize();
  input.setScreen(pixelW_, pixelH_);
  // The back gesture holds the back key for one frame.
  if (backReleasePending_) input.key(ClientKey::Escape, false);
  backReleasePending_ = backPressed_;
  if (backPressed_) input.key(ClientKey::Escape, true);
  backPressed_ = false;

  // CSS pixels from the top left to drawing-buffer pixels from the bottom left.
  auto toPixels = [&](glm::vec2 p) {
    return glm::vec2((p.x - float(cssLeft_)) * scale_, pixelH_ - (p.y - float(cssTop_)) * scale_);
  };
  PointerRouter route(input, h);
  away_ = awayNow_;
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    const glm::vec2 p = toPixels(e.position);
    switch (e.kind) {
      case Event::Kind::MouseDown:
      case Event::Kind::MouseUp: {
        const bool down = e.kind == Event::Kind::MouseDown;
        if (e.button == 0) {
          if (!down && !leftDown_) break;  // a release of a press made outside the canvas
          leftDown_ = down;
          route.mouseLeft(down, p);
        } else if (e.button == 2) {
          input.mouseButton(3, down, p);
        }
        break;
      }
      case Event::Kind::MouseMove:
        route.mouseMotion(p, glm::vec2(e.delta.x * scale_, -e.delta.y * scale_), leftDown_);
        break;
      case Event::Kind::FingerDown:
        route.finger(PointerEvent::Kind::Down, e.id, p);
        break;
      case Event::Kind::FingerMove:
        route.finger(PointerEvent::Kind::Move, e.id, p);
        break;
      case Event::Kind::FingerUp:
        route.finger(PointerEvent::Kind::Up, e.id, p);
        break;
      case Event::Kind::Key:
        routeKey(*this, input, h, e.key, e.down);
        break;
      case Event::Kind::Wheel: {
        wheel_ += e.notches;
        const float whole = std::trunc(wheel_);
        if (whole != 0.0f) input.wheel(static_cast<int>(whole));
        wheel_ -= whole;
        break;
      }
      case Event::Kind::Shown:
        awayNow_ = false;
        break;
      case Event::Kind::Hidden:
        hidden_ = awayNow_ = away_ = true;
        [[fallthrough]];
      case Event::Kind::Cancel:
        // A held control lets go without a click (the release is off every control).
        if (leftDown_ && h.pointer) h.pointer(PointerEvent{PointerEvent::Kind::Up, {-1.0f, -1.0f}, 0});
        leftDown_ = false;
        input.cancelAll();
        break;
    }
  }
  pollGamepads(input);
  return true;
}

}  // namespace backends
