// The ground walker: a creature that roams by itself. Every 101 to 500 frame ticks it picks a
// random point of the square -200..199 around the world origin and either runs toward it or
// stands idle, turning toward it all the while; its own gravity keeps it on the ground.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class Enemy : public engine::Component {
  WP_COMPONENT(Enemy)
 public:
  /// Fall acceleration per second before GravityMult.
  static constexpr float kGravity = -90.0f;

  float GravityMult = 1.0f;
  float Slip = 10.0f;
  /// The object whose animation plays the poses; the walker itself when left empty.
  engine::SceneObject* Myself = nullptr;
  float Speed = 3.0f;
  /// Set in the scene; nothing here plays them.
  std::vector<engine::ClipRef> footstepSound;
  engine::Vec3 targetPosition{0.0f};
  int timethink = 0;
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  float DistanceToGround = 0.1f;

  void onCreate() override;
  void update() override;
  /// Grounded: the controller says so, or a short ray down from the collider's centre hits.
  bool GroundChecking();

  /// Read-only views of the walker's own state.
  int currentState() const { return state; }
  float fallVelocity() const { return fallvelocity; }
  engine::Vec3 currentMoveDirection() const { return moveDirection; }
  bool grounded() const { return isGrounded; }

  static void describe(engine::ClassBuilder<Enemy>& c);

 private:
  float fallvelocity = 0.0f;
  engine::Vec3 moveDirection{0.0f};
  /// 0 runs toward the target, 1 stands idle.
  int state = 0;
  engine::CharacterController* characterController = nullptr;
  bool isGrounded = false;
  // Found once, not every frame: the walker's collider (looked for until it has one), and the
  // animation of Myself (found again only when the scene points Myself elsewhere).
  engine::Collider* collider_ = nullptr;
  engine::Animation* animation();
  engine::Animation* animation_ = nullptr;
  const engine::SceneObject* animationOf_ = nullptr;
};

}  // namespace wildpath
