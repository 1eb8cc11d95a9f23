// The damage component on a target's root object: hit zones take its hit points away, and when
// they run out it puts a dead body in the target's place, removes the target and reports the kill.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class gameManager;

class DamageManager : public engine::Component {
  WP_COMPONENT(DamageManager)
 public:
  /// The zone Suffix that marks a head hit (and a head kill).
  static constexpr int kHeadSuffix = 2;
  /// Dead-body templates; the killing zone's Suffix picks one.
  std::vector<engine::SceneObject*> deadbody;
  int hp = 100;
  /// Points for the kill, handed to the kit's score keeper (five times for a head kill).
  int Score = 10;
  /// Length of the last damaging shot, from the firing point to the hit point.
  float distancedamage = 0.0f;
  /// The mission controller on "GameManager" (found at start).
  gameManager* GameManager = nullptr;

  void start() override;
  /// A death still pending (its Suffix had no dead body) completes here with a random one.
  void update() override;

  /// Take damage while alive; at 0 hp or less the target dies with this suffix. (Four arguments:
  /// called by the hit zones from code, so it is not among the bindable operations.)
  void ApplyDamage(int damage, engine::Vec3 velosity, float distance, int suffix);
  /// Replace the target by dead body `suffix` and count the kill, then AfterDead.
  void Dead(int suffix);
  /// Score the kill on the kit's score keeper, when the scene holds one.
  void AfterDead(int suffix);
  /// Give destination and its namesake children the world pose of source and its children.
  static void CopyTransformsRecurse(const engine::Transform& source, engine::SceneObject& destination);

  static void describe(engine::ClassBuilder<DamageManager>& c);
};

}  // namespace wildpath
