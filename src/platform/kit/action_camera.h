// Follows a long shot's bullet in slow motion, then hands back to the player's camera.
//
// While it follows, each frame eases the time scale toward slowTimeScale (unless leaveTimeScale);
// when the bullet ends it lingers a moment on the impact, then eases the time scale back toward 1
// and lets go. It touches the time scale only while it has a bullet to show: inactive or idle it
// never does, and once the game sets the time scale itself (a pause, a freeze) it stops steering
// it. Put away (deactivated or disabled) mid-shot it hands back at once.
#pragma once

#include "platform/engine/script.h"

namespace kit {

class Bullet;

class ActionCamera : public engine::Component {
  WP_COMPONENT(ActionCamera)
 public:
  /// Shots longer than this (units to the first thing in the aim) get the bullet view.
  float minDistance = 60.0f;
  /// Time scale while following.
  float slowTimeScale = 0.25f;
  /// Fraction of the gap to the target time scale closed each frame.
  float ease = 0.2f;
  /// Leave the time scale to the game: follow without slowing anything.
  bool leaveTimeScale = false;
  /// The camera that shows the bullet; enabled only while following (found on this object or
  /// below it when unset).
  engine::Camera* camera = nullptr;
  /// Units behind and above the bullet the camera rides.
  float followDistance = 2.0f;
  float followHeight = 0.3f;
  /// Unscaled seconds the camera stays on the impact before handing back.
  float lingerTime = 0.5f;

  /// Follow this bullet until it ends.
  void Follow(Bullet* bullet);
  /// Showing a bullet (in flight, or its impact).
  bool following() const { return state_ == State::Following || state_ == State::Lingering; }
  /// Following or handing the time scale back.
  bool busy() const { return state_ != State::Idle; }

  void onCreate() override;
  void update() override;
  void onDisable() override;
  static void describe(engine::ClassBuilder<ActionCamera>& c);

 private:
  enum class State { Idle, Following, Lingering, Returning };
  void steerTime(float toward);
  void showCamera(bool on);
  engine::WeakRef<Bullet> target_;
  State state_ = State::Idle;
  bool steering_ = false;
  float lastSet_ = 1.0f;
  float lingerLeft_ = 0.0f;
  engine::Vec3 lastPoint_{0.0f};
};

}  // namespace kit
