// The autoplay hunter: picks a live target in sight, turns the view onto its head with drags in the
// aim area and fires with a tap in the fire area. It reads the world as a player's eyes would; it
// acts only through touches.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace kit {
class FPSController;
class Rifle;
}  // namespace kit
namespace wildpath {
class FPSInputController;
class DamageManager;
}  // namespace wildpath

namespace wildpath {

class HunterBot {
 public:
  explicit HunterBot(engine::Engine& engine);

  /// The touches for the next frame (empty when the player's controls are not up).
  std::vector<engine::Touch> touches();

 private:
  struct Target {
    engine::SceneObject* root = nullptr;
    engine::Collider* head = nullptr;
    engine::Collider* body = nullptr;
  };
  bool findPlayer();
  bool pickTarget();
  bool visible(const Target& t, engine::Vec3 point) const;
  /// The middle of the zone aimed at: the head, else the body, else the animal's root.
  static engine::Vec3 centre(const Target& t);
  /// The centre raised by the drop over `distance` (a rifle's bullets, or a default one's).
  static engine::Vec3 aimPoint(const Target& t, float distance, const kit::Rifle* rifle);

  engine::Engine& engine_;
  kit::FPSController* controller_ = nullptr;
  FPSInputController* input_ = nullptr;
  engine::WeakRef<engine::SceneObject> target_;
  engine::Collider* targetHead_ = nullptr;
  engine::Collider* targetBody_ = nullptr;
  bool aiming_ = false;           ///< the aim finger is down
  bool firing_ = false;           ///< the fire finger went down last frame
  engine::Vec2 firePoint_{0.0f};  ///< where it went down
  int settle_ = 0;                ///< frames the aim has been on target
  int retarget_ = 0;              ///< frames until the target is chosen again
  engine::Vec3 lastPos_{0.0f};
};

}  // namespace wildpath
