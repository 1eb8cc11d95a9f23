// A bird: idles, walks its walk points or flies its fly points as the scene sets it, and takes to
// the air for good once the player comes within its scare range. It steers itself (no path-finding,
// no terrain): each frame it faces its current point and moves forward.
#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "wildlife/tag_cache.h"

namespace wildpath {

class moveToPoint : public engine::Component {
  WP_COMPONENT(moveToPoint)
 public:
  /// Clips of one behaviour routine, and whether it flies at a fixed speed.
  struct Species {
    const char* tags[2];
    const char* idle;
    const char* idleTwo;
    const char* idleThree;
    const char* fly;
    bool fixedFlySpeed;
  };
  /// Flying speed of eagles and owls, whatever the scene sets.
  static constexpr float kRaptorFlySpeed = 3.0f;

  std::vector<engine::SceneObject*> FlyPoint;
  std::vector<engine::SceneObject*> WalkPoint;
  int Index = 0;
  float Stop = 1.25f;
  engine::SceneObject* ThisTransform = nullptr;
  engine::SceneObject* Player = nullptr;
  float Rotaionspeed = 2.5f;
  float MoveSpeed = 1.0f;
  float PlayerDistance = 0.0f;
  float WayPointDistance = 0.0f;
  float Range = 0.0f;
  bool isFly = false;
  bool isWalk = false;
  bool isIdle = false;
  bool isIdleTwo = false;
  bool isIdleThree = false;

  void start() override;
  void update() override;
  /// Start this frame's behaviour sequence (the frame tick does it every frame).
  void BirdsBeahviour();
  /// The species behaviours; each acts only on its own tags.
  void EagleBehaviour();
  void DuckBehaviour();
  void PigeionBehaviour();
  /// The point step over the fly points and over the walk points.
  void FlyPoints();
  void WalkPoints();

  static void describe(engine::ClassBuilder<moveToPoint>& c);

 private:
  const Species* routine();
  void scare();
  void behave();
  void speciesBehaviour(const Species& s);
  // Plays a clip at a speed: found in the Animation once, by its index after.
  void playClip(size_t& index, const char* name, float speed);
  void pointStep(const std::vector<engine::SceneObject*>& points);
  engine::Transform& self();

  engine::Animation* animation_ = nullptr;
  // The routine of the tag last seen; looked up again only when the tag changes.
  TagCache<Species> routine_;
  // Where the clips of clipsOf sit in animation_, in the order the routine plays them (kNoClip:
  // look again).
  enum ClipSlot { kIdle, kIdleTwo, kIdleThree, kWalk, kFly, kClipSlots };
  const Species* clipsOf_ = nullptr;
  size_t clips_[kClipSlots] = {};
};

}  // namespace wildpath
