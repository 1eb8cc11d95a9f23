// The desktop window (SDL2) with its OpenGL 3.3 core context: opening, events (gamepads through
// SDL's game controllers among them), fullscreen, buffer swaps. SDL types stay inside
// sdl_window.cpp.
#pragma once

#include <string>

#include "backends/window/window.h"

namespace backends {

class SdlWindow final : public Window {
 public:
  SdlWindow();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Open a resizable window with vsync; false with the reason when there is no display or GL 3.3.
  bool open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
  /// Sleep the rest of a frame of `frameSeconds` (the player's frame cap; 0 never sleeps).
  void pace(double frameSeconds);

  bool pumpEvents(InputMapper& input, const Handlers& handlers) override;
  void swap() override;
  void setFullscreen(bool on) override;
  bool fullscreen() const override;
  void setVsync(bool on) override;
  int pixelWidth() const override { return pixelW_; }
  int pixelHeight() const override { return pixelH_; }
  double seconds() const override;
  const std::string& glVersion() const override { return glVersion_; }
  bool takeHidden() override;
  bool away() const override;
  void postAway(bool away) override;
  float pixelsPerCss() const override { return cssScale_ > 0.0f ? cssScale_ : 1.0f; }
  bool touchScreen() const override { return cssScale_ > 0.0f; }
  /// Stand in for a touch screen of `scale` window pixels per CSS pixel (0: the desktop's own
  /// screen and mouse), so a phone's layout can be played and pictured on the desktop.
  void standInForTouchScreen(float scale) { cssScale_ = scale; }

 private:
  void refreshSize();
  struct Impl;
  Impl* impl_ = nullptr;
  int pixelW_ = 0, pixelH_ = 0, windowW_ = 0, windowH_ = 0;
  std::string glVersion_;
  double lastPace_ = 0.0;
  float cssScale_ = 0.0f;
};

}  // namespace backends
