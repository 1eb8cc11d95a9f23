// The window's input for the game: the fingers, keys, buttons and wheel of the coming frame fed to
// the engine, the focus ring walked, the touch controls' areas kept where the player's settings
// put them, and the window's pointer and key handlers. While a hunt is watched the same input
// steers the watch instead. Client owns one and says when a frame is due.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/phone_senses.h"
#include "app/replay_watch.h"
#include "backends/gl/watch_bar.h"
#include "backends/window/input_mapper.h"
#include "backends/window/window.h"
#include "platform/engine/engine.h"
#include "presentation/presenter.h"
#include "presentation/ui_focus.h"
#include "presentation/ui_pointer.h"

namespace wildpath {

class ClientInput {
 public:
  /// What the input asks of the window that owns it.
  struct Hooks {
    /// The hunt being watched, or nullptr.
    std::function<ReplayWatch*()> watching;
    /// The watch bar's control under a point of the screen.
    std::function<backends::WatchControl(glm::vec2)> watchControl;
    /// Back to the game from a watch.
    std::function<void()> leaveWatch;
    /// A key the window answers itself (the figures, a screenshot).
    std::function<void(backends::WindowKey)> windowKey;
  };

  /// `presenter` draws the game's pictures: its last one says whether a full-screen ad is up.
  ClientInput(engine::Engine& engine, backends::Window& window, const presentation::Presenter& presenter, Hooks hooks);

  /// The player's key bindings and the window's screen, before the first frame.
  void start();
  /// Input of the coming frame of the game; `keepQueued` keeps the touches a driver queued.
  void feed(bool keepQueued, float dt);
  /// Input of the coming frame of a watch: it steers the watch alone.
  void feedWatch();
  /// A watch begins: A and D held now are no steps of its speed until let go.
  void watchStarted();
  /// A watch ended: the back key that left it is no back press for the game until let go.
  void watchStopped();

  backends::Window::Handlers handlers();
  backends::InputMapper& mapper() { return input_; }
  PhoneSenses& phone() { return phone_; }
  /// The window was closed.
  bool closed() const { return closed_; }

 private:
  /// The full-screen ad of the game's last picture, if one is up: it takes every press and key.
  const presentation::Overlays::FullScreen* fullScreenAd() const {
    const auto& ad = presenter_.list().overlays.fullScreen;
    return ad ? &*ad : nullptr;
  }
  void walkFocus();
  std::optional<backends::TouchAreas> touchAreas() const;
  void pauseWhenHidden();
  /// Presses the level's pause control when it is on show.
  void pressPause();
  /// Calls an operation on every component of "Player" that has it (the window's own controls),
  /// one of content::kPlayerCalls, which every scene with a player answers.
  void callOnPlayer(const std::string& operation, const engine::Value& argument);

  engine::Engine& engine_;
  backends::Window& window_;
  const presentation::Presenter& presenter_;
  Hooks hooks_;
  backends::InputMapper input_;
  presentation::UiPointer pointer_;
  presentation::UiFocus focus_;
  presentation::UiLayout focusLayout_;
  std::vector<std::pair<std::string, int>> boundKeys_;
  PhoneSenses phone_;
  bool breath_ = false;
  bool jumpHeld_ = false, backHeld_ = false, pauseHeld_ = false;
  /// The back key that left a watch is no back press for the game until it is let go.
  bool backSpent_ = false;
  bool slowerHeld_ = false, fasterHeld_ = false;
  bool closed_ = false;
};

}  // namespace wildpath
