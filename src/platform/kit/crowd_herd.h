// A migrating herd in a scene: one component holding a crowd of thousands (engine::Crowd, no scene
// object an animal), its flow field planned once over the active terrain toward the crossing (the
// navigation's closed cells and the rivers' water closed), stepped every frame with the vehicle it
// parts round. The presentation layer draws it from the arrays; a shot asks it for a hit and
// scatters the animals near the impact.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace kit {

class CrowdHerd : public engine::Component {
  WP_COMPONENT(CrowdHerd)
 public:
  /// The model each kind draws (kind k of the crowd is models[k]).
  std::vector<std::string> models;
  /// The scene object it parts round (the pickup); none: nothing parts it.
  engine::SceneObject* vehicle = nullptr;
  /// Edge of the flow field's cells, metres.
  float cellSize = 4.0f;
  /// Metres round an impact whose animals flee, and for how long.
  float scatterRadius = 15.0f;
  float scatterSeconds = 3.0f;

  /// Plan the field over the active terrain and place counts[k] animals of kind k along a stream
  /// `width` metres across from `from` toward `to`, each on open ground; the crossing is the band's
  /// end at `to`. Throws std::invalid_argument without a terrain.
  void plan(engine::Vec2 from, engine::Vec2 to, float width, const std::vector<int>& counts);

  /// Called at the herd's start, once the scene is live and its navigation grid built: a scene's
  /// builder plans the herd here.
  std::function<void(CrowdHerd&)> planned;

  engine::Crowd& crowd() { return crowd_; }
  const engine::Crowd& crowd() const { return crowd_; }

  /// A shot along a ray: the nearest animal it meets within maxDistance, whose neighbours (and it)
  /// scatter from the hit. Returns how many fled (0: it met none).
  int shoot(engine::Vec3 origin, engine::Vec3 direction, float maxDistance);
  /// Animals that have crossed so far (kept each frame), and that fled from shots.
  int crossed = 0;
  int scattered = 0;

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  static void describe(engine::ClassBuilder<CrowdHerd>& c);

 private:
  static constexpr float kShotReach = 600.0f;
  engine::Crowd crowd_;
  uint64_t lastEvent_ = 0;
};

}  // namespace kit
