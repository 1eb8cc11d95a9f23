#include "app/client_input.h"

#include "content/player_calls.h"
#include "controls/fps_input_controller.h"
#include "platform/engine/key_code.h"
#include "platform/engine/registry.h"
#include "platform/engine/ui.h"
#include "presentation/overlays.h"

namespace wildpath {

ClientInput::ClientInput(engine::Engine& engine, backends::Window& window, const presentation::Presenter& presenter,
                         Hooks hooks)
    : engine_(engine), window_(window), presenter_(presenter), hooks_(std::move(hooks)), phone_(engine, window) {}

void ClientInput::start() {
  input_.setBindings(boundKeys_ = engine_.input().keyBindings());
  engine_.input().setScreenSize(window_.pixelWidth(), window_.pixelHeight());
  engine_.input().setDevice(window_.pixelsPerCss(), window_.touchScreen());
  input_.setScreen(window_.pixelWidth(), window_.pixelHeight());
}

void ClientInput::watchStarted() {
  slowerHeld_ = input_.held(backends::ClientKey::A);
  fasterHeld_ = input_.held(backends::ClientKey::D);
}

void ClientInput::watchStopped() { backSpent_ = input_.down(backends::ClientKey::Escape); }

// While watching, the window's input steers the watch alone: the bar's controls, ← or A slower,
// → or D faster, the back key leaves. The game gets no touch, key or press.
void ClientInput::feedWatch() {
  if (!window_.pumpEvents(input_, handlers())) closed_ = true;
  input_.frameTouches(0.0f);
  input_.takeWheel();
  window_.takeTurn();  // the phone's turns while watching are no aim for the game after
  ReplayWatch* watch = hooks_.watching();
  if (!watch) return;
  const bool slower = input_.down(backends::ClientKey::A), faster = input_.down(backends::ClientKey::D);
  if (slower && !slowerHeld_) watch->slower();
  if (faster && !fasterHeld_) watch->faster();
  slowerHeld_ = slower, fasterHeld_ = faster;
  if (!input_.down(backends::ClientKey::Escape))
    backSpent_ = false;
  else if (!backSpent_)
    hooks_.leaveWatch();
}

backends::Window::Handlers ClientInput::handlers() {
  backends::Window::Handlers h;
  h.pointer = [this](const backends::PointerEvent& e) {
    // A player who reaches for the mouse or the screen has no use for the focus ring.
    if (e.kind == backends::PointerEvent::Kind::Down) focus_.clear();
    if (ReplayWatch* watch = hooks_.watching()) {
      if (e.kind == backends::PointerEvent::Kind::Down) switch (hooks_.watchControl(e.position)) {
          case backends::WatchControl::Slower:
            watch->slower();
            break;
          case backends::WatchControl::Faster:
            watch->faster();
            break;
          case backends::WatchControl::Leave:
            hooks_.leaveWatch();
            break;
          case backends::WatchControl::None:
            break;
        }
      return true;
    }
    using Kind = backends::PointerEvent::Kind;
    using Press = presentation::UiPress::Kind;
    const Press kind = e.kind == Kind::Down ? Press::Down : e.kind == Kind::Move ? Press::Move : Press::Up;
    return pointer_.handle({kind, e.position, e.pointer}, presenter_.uiLayout(), fullScreenAd(), &engine_);
  };
  h.key = [this](backends::WindowKey k) { hooks_.windowKey(k); };
  return h;
}

// Input of the coming frame: the window's fingers, keys and buttons (added to any touches a
// driver queued), the keys a script asked for and the focus steps. A full-screen ad takes every
// touch.
void ClientInput::feed(bool keepQueued, float dt) {
  input_.setAreas(touchAreas());
  auto& in = engine_.input();
  if (in.keyBindings() != boundKeys_) {
    boundKeys_ = in.keyBindings();
    input_.setBindings(boundKeys_);
  }
  input_.setCapturing(in.capturingKeys());
  if (!window_.pumpEvents(input_, handlers())) closed_ = true;
  in.setKeysPressed(input_.takeKeyPresses());
  walkFocus();
  in.setScreenSize(window_.pixelWidth(), window_.pixelHeight());
  in.setDevice(window_.pixelsPerCss(), window_.touchScreen());
  std::vector<engine::Touch> touches = keepQueued ? in.touches() : std::vector<engine::Touch>{};
  std::vector<engine::Touch> ours = input_.frameTouches(dt);
  if (!fullScreenAd()) touches.insert(touches.end(), ours.begin(), ours.end());
  in.setTouches(std::move(touches));
  // Under a driver its `key` holds these too: the window only passes on its changes. A full-screen
  // ad owns the back key as it owns the touches: the game behind it must not pause or resume.
  // Down, not held: a key pressed and let go since the last frame counts for this one.
  bool jump = input_.down(backends::ClientKey::Space);
  if (!input_.down(backends::ClientKey::Escape)) backSpent_ = false;
  bool back = input_.down(backends::ClientKey::Escape) && !fullScreenAd() && !backSpent_;
  if (!keepQueued || jump != jumpHeld_) in.setButton("Jump", jump);
  if (!keepQueued || back != backHeld_) in.setKey(engine::Key::Escape, back);
  jumpHeld_ = jump;
  backHeld_ = back;
  bool b = input_.down(backends::ClientKey::B);
  if (b != breath_) {
    breath_ = b;
    // The hold-breath control, as the on-screen one calls it.
    callOnPlayer(std::string(content::kHoldBreath), engine::Value(b));
  }
  bool pause = input_.down(backends::ClientKey::Pause);
  if (pause && !pauseHeld_ && !fullScreenAd()) pressPause();
  pauseHeld_ = pause;
  // The wheel moves the zoom slider a level a notch.
  if (int notches = input_.takeWheel()) callOnPlayer(std::string(content::kZoomStep), engine::Value(notches));
  phone_.feed([this](const std::string& op, const engine::Value& arg) { callOnPlayer(op, arg); });
  pauseWhenHidden();
}

// The keys' fingers go down in the touch controls' areas, wherever the player's settings put them.
std::optional<backends::TouchAreas> ClientInput::touchAreas() const {
  engine::SceneObject* player = engine_.find("Player");
  auto* controls = player ? player->getComponent<FPSInputController>() : nullptr;
  if (!controls) return std::nullopt;
  auto rect = [](const kit::TouchArea& a) { return glm::vec4(a.x(), a.y(), a.width(), a.height()); };
  return backends::TouchAreas{rect(controls->touchMove), rect(controls->touchAim), rect(controls->touchShoot),
                              rect(controls->touchZoom)};
}

namespace {
presentation::FocusStep focusStep(backends::FocusStep s) {
  switch (s) {
    case backends::FocusStep::Up:
      return presentation::FocusStep::Up;
    case backends::FocusStep::Down:
      return presentation::FocusStep::Down;
    case backends::FocusStep::Left:
      return presentation::FocusStep::Left;
    case backends::FocusStep::Right:
      return presentation::FocusStep::Right;
    case backends::FocusStep::Press:
      break;
  }
  return presentation::FocusStep::Press;
}
}  // namespace

// The focus walks the UI as it stands now (a driver may have loaded a scene since the last
// picture). Under a full-screen ad, A and Enter press its close or skip control instead.
void ClientInput::walkFocus() {
  std::vector<backends::FocusStep> steps = input_.takeFocusSteps();
  if (steps.empty() && !focus_.focused()) return;
  if (focusLayout_.textMetrics().empty()) focusLayout_.setTextMetrics(presenter_.uiLayout().textMetrics());
  focusLayout_.compute(engine_, window_.pixelWidth(), window_.pixelHeight());
  focus_.refresh(focusLayout_);
  for (backends::FocusStep step : steps)
    if (!fullScreenAd())
      focus_.step(focusStep(step), focusLayout_);
    else if (step == backends::FocusStep::Press)
      presentation::apply(engine_, presentation::pressOf(*fullScreenAd()));
}

void ClientInput::callOnPlayer(const std::string& operation, const engine::Value& argument) {
  using K = engine::Value::Kind;
  const float value = argument.kind == K::Bool    ? (argument.b ? 1.0f : 0.0f)
                      : argument.kind == K::Float ? argument.f
                                                  : static_cast<float>(argument.i);
  engine_.notePlayerAction({engine::PlayerAction::Kind::Call, nullptr, value, operation, argument.kind == K::Bool});
  if (engine::SceneObject* player = engine_.find("Player"))
    for (const auto& c : player->components()) engine::callOperation(*c, operation, argument);
}

// A player who leaves the game (a tab in the background, a minimised window, another window in
// front) comes back to a paused level, as if they had pressed the pause control, with its sound
// stopped; elsewhere nothing changes.
void ClientInput::pauseWhenHidden() {
  if (window_.takeHidden()) pressPause();
}

void ClientInput::pressPause() {
  engine::SceneObject* pause = engine_.find("PauseButton");
  if (!pause || !pause->activeInHierarchy()) return;
  if (auto* button = pause->getComponent<engine::Button>()) button->click();
}

}  // namespace wildpath
