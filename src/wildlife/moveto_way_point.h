// A ground animal: walks its own loop of waypoints on the navigation mesh, stays on the terrain,
// idles 5 s at every waypoint with its species clip (bears, wolves, hippos and lions roar), and
// runs for good once the player comes within its attack distance.
//
// Its movement is a walker of the engine's walkers' pass (platform/engine/walker_pass.h), stepped
// with every other animal's in one pass over arrays right after the components' updates; this
// component has no update of its own. Before the pass it copies into its lane what a script or the
// driver set (its flags, attack distance, waypoints and index, player, tag); after it, it plays the
// clips and sounds of the frame and mirrors the lane in its fields.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "wildlife/tag_cache.h"

namespace wildpath {

class MovetoWayPoint : public engine::Component, public engine::WalkerClient {
  WP_COMPONENT(MovetoWayPoint)
 public:
  /// Clips of one species, chosen by the animal's tag.
  struct Species {
    const char* tag;
    const char* walk;
    const char* run;
    const char* idle;
    bool roars;
    /// Turns to face the player while it runs (the lion).
    bool facesPlayer;
  };
  /// The species of a tag, nullptr for a tag outside the table (it moves but plays no clips).
  static const Species* speciesOf(const std::string& tag);

  /// Agent speed while running.
  static constexpr float kRunSpeed = 2.5f;
  /// Scaled seconds an idle lasts.
  static constexpr float kIdleSeconds = 5.0f;

  engine::NavMeshAgent* agent = nullptr;
  std::vector<engine::SceneObject*> wayPoints;
  engine::SceneObject* thisTransform = nullptr;
  engine::SceneObject* player = nullptr;
  float WayPointdistance = 0.0f;
  float PlayerDistance = 0.0f;
  float attackDistance = 0.0f;
  int wayPointIndex = 0;
  bool isRun = false;
  bool isWalk = true;
  engine::ClipRef AnimalRoar;
  engine::ClipRef AttackSound;

  void onCreate() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void beforeWalk(engine::WalkerPass& pass, uint32_t id) override;
  void afterWalk(engine::WalkerPass& pass, uint32_t id, int32_t events) override;
  /// The waypoint step: measure, snap to the terrain, then idle on arrival or head for the waypoint.
  void AnimalMovePoint();
  /// Start the idle: idle clip (and roar), 5 s, then walk again unless running.
  void animalBehave();
  /// The lion's attack clip and sound; other species do nothing.
  void AttackAnimal();

  static void describe(engine::ClassBuilder<MovetoWayPoint>& c);

 private:
  void takeComponents();
  void joinWalkers();
  void leaveWalkers();
  // The waypoints' positions and the index into the lane's route.
  void sendRoute(engine::WalkerPass& pass);
  // The waypoint step from the animal's transform and its world position now.
  void moveStep(engine::Transform& t, engine::Vec3 pos);
  const Species* species() { return species_.get(object(), speciesOf); }
  void playClip(const char* name);
  // Plays a clip of the species every frame: found in the Animation once, by its index after.
  void playClip(size_t& index, const char* name);
  void playSound(const engine::ClipRef& clip);
  // The idle's first step: no walking, the idle clip, the roar.
  void beginIdle();

  engine::Animation* animation_ = nullptr;
  engine::AudioSource* audio_ = nullptr;
  // A tag changed at run time is seen.
  TagCache<Species> species_;
  // Where the walk and run clips of clipsOf sit in animation_ (kNoClip: look again).
  const Species* clipsOf_ = nullptr;
  size_t walkClip_ = engine::Animation::kNoClip;
  size_t runClip_ = engine::Animation::kNoClip;
  // The walker's id on the pass (kNone off it), and what it last took from the fields.
  engine::WalkerPass::Id walker_ = engine::WalkerPass::kNone;
  const engine::SceneObject* watching_ = nullptr;
  const void* routeOf_ = nullptr;
  size_t routeSize_ = 0;
  int routeIndex_ = -1;
};

}  // namespace wildpath
