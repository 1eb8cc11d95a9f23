/*
 * Runs the game's desktop window on SDL2: makes the window and its GL context, then turns SDL's
 * event queue into calls on the input mapper, the pointer router and the gamepad mapper. open has
 * to succeed first, since pumping events and swapping use the window and context it makes. Each
 * pumpEvents call refreshes the sizes, drains the queue and converts positions to drawable pixels
 * with a bottom-left origin. Focus and hiding are remembered between calls, to be read through
 * takeHidden and away, and the destructor releases what open and the gamepad events acquired.
 */
#include "backends/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "backends/gl/gl_api.h"
#include "backends/window/gamepad_mapper.h"
#include "platform/engine/key_code.h"

namespace backends {

// What has to outlast a single pumpEvents call. The handles stay null until open fills them, which
// is how the destructor knows what there is to release.
struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  // Kept here because a drag can span many pumpEvents calls; mouse motion is routed with it.
  bool leftDown = false;
  // Latched when the window loses focus, is minimised or hidden, and cleared only when takeHidden
  // reads it, so regaining focus does not erase it.
  bool hidden = false;
  /// Without the focus or hidden now; away is that or was so during the last events handled.
  bool awayNow = false, away = false;
  // True only when SDL's game controller subsystem started, so the destructor quits it only then.
  bool gamepads = false;
  // Open handles owned by the window: each is closed when its device is removed or else in the
  // destructor.
  std::vector<SDL_GameController*> controllers;
  GamepadMapper pads;
};

namespace {
// The keyboard's key as the game numbers it (engine/key_code.h), 0 for one it does not use.
int keyCodeOf(SDL_Keycode sym) {
  namespace kc = engine::keycode;
  // SDL numbers letters by their lower-case characters and the game by upper-case ones: SDLK_d is
  // 3 past SDLK_a and gives 'A' + 3, 'D'.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return kc::F1 + (sym - SDLK_F1);
  // Digits and punctuation are their characters in both.
  if (sym > ' ' && sym < 127 && !kc::name(sym).empty()) return sym;
  // Keys whose SDL number is not the game's. Both Enter keys map to one code, so bindings cannot
  // tell them apart.
  static constexpr std::pair<SDL_Keycode, int> kKeys[] = {{SDLK_SPACE, kc::Space},
                                                          {SDLK_ESCAPE, kc::Escape},
                                                          {SDLK_RETURN, kc::Enter},
                                                          {SDLK_KP_ENTER, kc::Enter},
                                                          {SDLK_TAB, kc::Tab},
                                                          {SDLK_BACKSPACE, kc::Backspace},
                                                          {SDLK_UP, kc::Up},
                                                          {SDLK_DOWN, kc::Down},
                                                          {SDLK_LEFT, kc::Left},
                                                          {SDLK_RIGHT, kc::Right},
                                                          {SDLK_LSHIFT, kc::LeftShift},
                                                          {SDLK_RSHIFT, kc::RightShift},
                                                          {SDLK_LCTRL, kc::LeftCtrl},
                                                          {SDLK_RCTRL, kc::RightCtrl},
                                                          {SDLK_LALT, kc::LeftAlt},
                                                          {SDLK_RALT, kc::RightAlt},
                                                          {SDLK_INSERT, kc::Insert},
                                                          {SDLK_DELETE, kc::Delete},
                                                          {SDLK_HOME, kc::Home},
                                                          {SDLK_END, kc::End},
                                                          {SDLK_PAGEUP, kc::PageUp},
                                                          {SDLK_PAGEDOWN, kc::PageDown}};
  for (const auto& [k, code] : kKeys)
    if (k == sym) return code;
  return 0;
}

// Looks the SDL axis up in a table; on false, out is left unset and must not be read.
bool padAxisOf(Uint8 axis, PadAxis& out) {
  static constexpr std::pair<SDL_GameControllerAxis, PadAxis> kAxes[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
      {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
      {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
      {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger}};
  for (const auto& [a, ours] : kAxes)
    if (a == axis) return out = ours, true;
  return false;
}

// Same contract as padAxisOf: a button outside the table, such as a shoulder button, returns false
// and leaves out untouched.
bool padButtonOf(Uint8 button, PadButton& out) {
  static constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_X, PadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight}};
  for (const auto& [b, ours] : kButtons)
    if (b == button) return out = ours, true;
  return false;
}
}  // namespace

SdlWindow::SdlWindow() : impl_(new Impl) {}

// Releases in reverse order of dependence: controllers before their subsystem, the context before
// its window, video last. The video subsystem is quit only if a window was made, because open
// already quits it when window creation fails.
SdlWindow::~SdlWindow() {
  for (SDL_GameController* c : impl_->controllers) SDL_GameControllerClose(c);
  if (impl_->gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->window || impl_->context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  delete impl_;
}

bool SdlWindow::open(const std::string& title, int width, int height, bool fullscreen, std::string& error) {
  // Touches are real touches and the mouse is the mouse: no synthetic copies of one as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed the drawable can have more pixels than the window has points, which is
  // why both sizes are tracked.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  // The window is kept on this failure; the destructor destroys it and quits video.
  if (!impl_->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  impl_->fullscreen = fullscreen;
  // Without gamepad support the game plays on with the mouse and keys; the pads plugged in now
  // arrive as added devices with the first events.
  impl_->gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // The swap interval and glGetString need a current context, which SDL_GL_CreateContext has just
  // made current.
  SDL_GL_SetSwapInterval(1);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glVersion_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
  refreshSize();
  lastPace_ = seconds();
  return true;
}

void SdlWindow::refreshSize() {
  SDL_GL_GetDrawableSize(impl_->window, &pixelW_, &pixelH_);
  SDL_GetWindowSize(impl_->window, &windowW_, &windowH_);
  // An empty drawable size falls back to the window's, so one pixel then counts as one point.
  if (pixelW_ <= 0 || pixelH_ <= 0) pixelW_ = windowW_, pixelH_ = windowH_;
}

void SdlWindow::setFullscreen(bool on) {
  if (on == impl_->fullscreen) return;
  impl_->fullscreen = on;
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  refreshSize();
}

bool SdlWindow::fullscreen() const { return impl_->fullscreen; }

void SdlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void SdlWindow::swap() { SDL_GL_SwapWindow(impl_->window); }

// The counter starts at an arbitrary point, so only differences between two calls mean anything.
double SdlWindow::seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

// Sleeps for what is left since the last call returned. At a cap of 0.0167 s with 0.010 s used,
// 0.0067 s remain and SDL_Delay gets 6, the fraction of a millisecond being dropped. A frame
// already over its time does not sleep.
void SdlWindow::pace(double frameSeconds) {
  double now = seconds();
  double wait = frameSeconds - (now - lastPace_);
  if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  // Read again after the sleep, so that the sleep is not counted as part of the next frame's work.
  lastPace_ = seconds();
}

bool SdlWindow::takeHidden() {
  bool hidden = impl_->hidden;
  impl_->hidden = false;
  return hidden;
}

bool SdlWindow::away() const { return impl_->away; }

// Queues a made-up focus event instead of setting the flags, so it takes the same path as a real
// one and shows only after the next pumpEvents.
void SdlWindow::postAway(bool away) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(impl_->window);
  e.window.event = away ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
}

bool SdlWindow::pumpEvents(InputMapper& input, const Handlers& h) {
  refreshSize();
  input.setScreen(pixelW_, pixelH_);
  // Window points to drawable pixels, y flipped to the engine's bottom-left origin.
  float sx = windowW_ > 0 ? float(pixelW_) / windowW_ : 1.0f, sy = windowH_ > 0 ? float(pixelH_) / windowH_ : 1.0f;
  // With a 600-point window 1200 pixels high, sy is 2 and y = 100 lands at 1200 - 200 = 1000 from
  // the bottom.
  auto toPixels = [&](int x, int y) { return glm::vec2(x * sx, pixelH_ - y * sy); };
  PointerRouter route(input, h);
  bool open = true;
  // Starts from the state left by earlier calls, so a window that stays unfocused without new
  // events still counts as away.
  bool away = impl_->awayNow;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop goes on, so events queued behind the quit are still handled before false is
        // returned.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // A player who switches to another window has left the game as surely as one who minimised it.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.cancelAll();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN)
          impl_->hidden = impl_->awayNow = away = true;
        // Only awayNow is cleared. When focus is lost and regained within one call, the local away
        // stays true and that call still reports the absence.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) impl_->awayNow = false;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Auto-repeat is dropped, so a held key counts as one press.
        if (down && e.key.repeat) break;
        // The phone's back key is the back key whatever the bindings.
        if (e.key.keysym.sym == SDLK_AC_BACK)
          input.key(ClientKey::Escape, down);
        else if (int code = keyCodeOf(e.key.keysym.sym))
          routeKey(*this, input, h, code, down);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // In this event which is a device index, while the later events carry an instance id; the
        // mapper is therefore given the id taken from the opened controller. SDL sends a
        // controller's input only once it is open.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          impl_->controllers.push_back(c);
          impl_->pads.added(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        // Here which is already the instance id, so it is compared with each open controller's
        // own.
        auto gone = std::find_if(impl_->controllers.begin(), impl_->controllers.end(), [&](SDL_GameController* c) {
          return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
        });
        if (gone != impl_->controllers.end()) {
          SDL_GameControllerClose(*gone);
          impl_->controllers.erase(gone);
        }
        impl_->pads.removed(e.cdevice.which, input);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        PadAxis axis;
        // Leaves before axis is read, as padAxisOf has not set it.
        if (!padAxisOf(e.caxis.axis, axis)) break;
        // Scales the 16-bit reading to about -1 to 1; a stick held fully down reads 32767, becomes
        // 1.0 and is then flipped to -1.0.
        float v = e.caxis.value / 32767.0f;
        // SDL's sticks point down for positive y; ours point up.
        if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;
        impl_->pads.axis(e.caxis.which, axis, v, input);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        PadButton button;
        if (padButtonOf(e.cbutton.button, button))
          impl_->pads.button(e.cbutton.which, button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Drops mouse events that SDL makes from touches; the finger events below already carry
        // them, and a tap would otherwise count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        glm::vec2 p = toPixels(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) {
          impl_->leftDown = down;
          route.mouseLeft(down, p);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          input.mouseButton(3, down, p);
          // Relative mode while the right button is held hides the cursor and keeps motion coming
          // when it would have hit the edge of the screen.
          SDL_SetRelativeMouseMode(down ? SDL_TRUE : SDL_FALSE);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The relative motion is a distance, so it is scaled and its y sign turned, without the
        // offset by height that a position needs.
        route.mouseMotion(toPixels(e.motion.x, e.motion.y), glm::vec2(e.motion.xrel * sx, -e.motion.yrel * sy),
                          impl_->leftDown);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports reversed values; negating them gives the same sign for both
        // settings.
        input.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions come as fractions of the window, so they are multiplied by the drawable
        // size directly: y = 0.25 on 800 pixels gives 0.75 * 800 = 600 from the bottom.
        glm::vec2 p(e.tfinger.x * pixelW_, (1.0f - e.tfinger.y) * pixelH_);
        auto kind = e.type == SDL_FINGERDOWN     ? PointerEvent::Kind::Down
                    : e.type == SDL_FINGERMOTION ? PointerEvent::Kind::Move
                                                 : PointerEvent::Kind::Up;
        route.finger(kind, e.tfinger.fingerId, p);
        break;
      }
      default:
        break;
    }
  }
  // Stored after the loop, so away() answers for the whole batch of events and holds until the
  // next call.
  impl_->away = away;
  return open;
}

}  // namespace backends
