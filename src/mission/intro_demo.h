// The introduction's demonstration: the hunter plays itself. It turns toward the nearest
// creature with the target tag, zooms in, fires, zooms out and looks for the next, in a fixed
// rhythm on scaled time; with nothing in reach it pans slowly across the field.
#pragma once

#include <string>

#include "platform/engine/script.h"

namespace kit {
class FPSController;
class GunHolder;
}  // namespace kit

namespace wildpath {

class IntroDemo : public engine::Component {
  WP_COMPONENT(IntroDemo)
 public:
  /// The hunter's view, turned by the demonstration.
  kit::FPSController* controller = nullptr;
  /// The hunter's rifles, zoomed and fired by the demonstration.
  kit::GunHolder* gunHolder = nullptr;
  /// The first-person rifle view, held up while the demonstration runs (the mission keeps it down
  /// until play starts).
  engine::SceneObject* gunView = nullptr;
  /// Tag of the creatures it hunts.
  std::string targetTag = "Walker";
  /// Farthest creature it turns to, world units.
  float reach = 140.0f;
  /// Degrees the view turns per second.
  float turnSpeed = 50.0f;
  /// Seconds of one round: turning, aiming, the shot, the look after it.
  float turnSeconds = 2.5f;
  float aimSeconds = 1.2f;
  float afterSeconds = 1.0f;

  void update() override;
  /// Seconds into the present round.
  float roundTime() const { return clock_; }

  static void describe(engine::ClassBuilder<IntroDemo>& c);

 private:
  engine::SceneObject* nearestTarget() const;
  void turnToward(engine::Vec3 point, float dt);
  float clock_ = 0.0f;
  bool fired_ = false;
  bool zoomed_ = false;
};

}  // namespace wildpath
