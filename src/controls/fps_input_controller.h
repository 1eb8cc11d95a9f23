// Turns the player's touches into the weapon kit's inputs: looking by dragging, moving by a
// virtual stick, firing, zooming and holding breath. Sits on "Player" beside the kit's
// first-person controller and gun holder. The mission switches it off and on; while off its touch
// areas do nothing, but the bound operations (Shoot, HoldBreath, SliderInput) still work.
//
// The areas follow the screen and the player's settings: they are built at start and built again
// whenever the screen size changes (a phone turned, a split screen, a window made full screen) or
// the touch controls' size or hand does, so they never keep the size of a screen that is gone. The
// fire and zoom squares measure 200 reference pixels times the size setting, in the top corner of
// the firing hand's side (the right, or the left for a left-handed player, the other areas
// mirrored). The controller places the HUD's squares by the same layout, so each control is drawn
// exactly over its area.
//
// The look turns by the drag as at a frame of 1/60 s, in reference pixels of a 1080-line screen
// (lookPerPixel()), so a swipe turns the same at any frame rate and screen density, and in the scope
// by the field of view. The phone's gyro, where the player has it on, turns the view by its own
// turn (GyroYaw, GyroPitch).
#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/script.h"
#include "platform/kit/touch_area.h"

namespace kit {
class CharacterMotor;
class FPSController;
class GunHolder;
}  // namespace kit

namespace wildpath {

class FPSInputController : public engine::Component {
  WP_COMPONENT(FPSInputController)
 public:
  /// The kit's gun holder on this object (found on creation).
  kit::GunHolder* gunHolder = nullptr;
  /// The kit's first-person controller on this object (found on creation).
  kit::FPSController* FPSmotor = nullptr;
  kit::TouchArea touchMove;
  kit::TouchArea touchAim;
  kit::TouchArea touchShoot;
  kit::TouchArea touchZoom;
  /// The zoom slider (scene). It spans the current rifle's zoom levels, 0 (out) to just below
  /// their count, and shows the rifle's zoom state whatever changed it.
  engine::Slider* sliderZoom = nullptr;
  /// The HUD's fire and zoom squares (scene), or none: laid out over touchShoot and touchZoom.
  engine::SceneObject* fireButton = nullptr;
  engine::SceneObject* zoomButton = nullptr;

  /// Fire the current rifle (the fire button).
  void Shoot();
  /// true: hold the breath, steadying the scope while it lasts; false: breathe again.
  void HoldBreath(bool value);
  /// Zoom to the slider's value (the zoom slider).
  void SliderInput();
  /// Move the zoom slider by whole zoom levels, up for positive steps (the mouse wheel).
  void ZoomStep(int steps);
  /// The phone turned by `degrees` to the right (GyroYaw) or down (GyroPitch): while the controls
  /// are on and the player's gyro aim applies (always, or in the scope), the view turns by the
  /// gyro sensitivity's share of it.
  void GyroYaw(float degrees);
  void GyroPitch(float degrees);
  /// Whether the phone's turns reach the view now (so a window need not pass on the others).
  bool gyroApplies() const { return gyroShare() > 0.0f; }

  void onCreate() override;
  void start() override;
  void update() override;
  void onDisable() override;
  /// The look input of this frame for a pixel of drag in the aim area: the frame time of 60 frames
  /// a second (scaled by the game's time scale), the screen's pixels as reference pixels of 1080
  /// lines, and in the scope the field of view over the unzoomed one, times the zoomed setting.
  float lookPerPixel() const;
  /// Builds the areas again when the screen or the touch settings changed since they were built.
  void followScreen();
  static void describe(engine::ClassBuilder<FPSInputController>& c);

 private:
  void buildAreas(int width, int height, int sizePercent, bool leftHanded);
  void keepSliderInStep();
  float referenceLines() const;
  float lookStep() const;
  float zoomedLook() const;
  float gyroShare() const;
  kit::CharacterMotor* motor_ = nullptr;
  int areaWidth_ = 0, areaHeight_ = 0, areaSize_ = 0;
  bool areaLeft_ = false;
  // The touch size, hand and zoomed look as last read, and the store's write count then.
  int size_ = 0;
  bool left_ = false;
  int zoomedSensitivity_ = 100;
  int gyroAim_ = 0, gyroSensitivity_ = 100;
  uint64_t readAt_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace wildpath
