// Ground walkers stepped in one pass over arrays (walker_lanes.h), once a frame right after the
// components' updates: each walks its loop of route points over the terrain on the navigation
// grid's paths, turns to the way it goes, pauses at each point, and runs for good once its watched
// point comes within its reach.
//
// A walker is a lane. One of a scene object keeps the object in step: the object is placed and
// turned from the lane after the pass, a move by anything else is taken back into it before the
// next, and its NavMeshAgent's settings (speed, stopping distance, angular speed, updateRotation,
// isStopped) are read every frame while the agent itself stops ticking (the pass walks its paths,
// and reports its destination and velocity). A walker of its own, with no object, is one of a
// crowd the owner reads from the arrays.
//
// After the pass, in lane order: a walker that arrived takes its next route point, one that
// reached a path corner takes the next corner, and one that walks on gets a path to its route
// point (the navigation's frame budget may make it wait a frame). Then, in the order they joined,
// the scene objects' walkers are placed and their clients hear of their frames.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/walker_lanes.h"

namespace engine {

class Engine;
class NavMeshAgent;
class WalkerClient;

class WalkerPass {
 public:
  using Id = uint32_t;
  static constexpr Id kNone = ~Id{0};

  explicit WalkerPass(Engine& engine);
  ~WalkerPass();
  WalkerPass(const WalkerPass&) = delete;
  WalkerPass& operator=(const WalkerPass&) = delete;

  /// A walker of its own.
  struct Walker {
    Vec3 position{0.0f};
    float yaw = 0.0f;  ///< radians about world up, 0 looking along +z
    float speed = 1.0f;
    float runSpeed = 2.5f;
    float stop = 0.5f;
    float reach = 0.0f;
    float turnDegrees = 360.0f;  ///< per second
    bool turns = true;
    std::vector<Vec3> route;
    SceneObject* watched = nullptr;
  };
  Id add(const Walker& walker);
  /// A scene object's walker: walking, where the object stands, facing its way. agent may be null
  /// (the walker then only measures), client too.
  Id add(SceneObject& object, NavMeshAgent* agent, WalkerClient* client);
  /// The walker leaves the pass (its agent, if any, ticks again).
  void remove(Id id);

  size_t size() const { return lanes_.count; }
  /// The walkers' arrays; lane(id) is a walker's index in them (lanes move when one leaves).
  WalkerLanes& lanes() { return lanes_; }
  const WalkerLanes& lanes() const { return lanes_; }
  size_t lane(Id id) const { return slots_[id].lane; }

  /// The route and the point it heads for now (clamped to the route; an empty route stops it).
  void setRoute(Id id, std::vector<Vec3> route, int index);
  int routeIndex(Id id) const { return slots_[id].index; }
  /// The scene object whose distance a walker measures (null: none). A pass watches at most
  /// WalkerLanes::kWatchers objects; one more is refused with a log line and not watched.
  void setWatched(Id id, SceneObject* watched);
  /// Begin a pause now, as an arrival does (it counts down from the next frame).
  void pause(Id id);

  /// Seconds a pause lasts.
  float pauseSeconds = 5.0f;

  /// Vector width of the pass: the widest this machine has unless set (16, 8, 4 or 1).
  int width() const { return width_; }
  void setWidth(int width) { width_ = width; }

  /// One frame (the engine calls it).
  void step(float dt);

 private:
  struct Slot {
    uint32_t lane = 0;
    bool live = false;
    SceneObject* object = nullptr;
    NavMeshAgent* agent = nullptr;
    WalkerClient* client = nullptr;
    std::vector<Vec3> route;
    int index = 0;
    std::vector<Vec3> corners;
    std::vector<float> beyond;  ///< path length past each corner
    size_t corner = 0;
    // What the pass last saw of its object, to tell another's move from its own.
    Vec3 world{0.0f};
    Vec3 local{0.0f};
    Quat localRotation = identityRotation();
    float yaw = 0.0f;
  };
  struct Watch {
    SceneObject* object = nullptr;
    WeakRef<SceneObject> alive;
  };
  Id newSlot();
  void takeRoutePoint(Slot& s);
  void gather(Slot& s);
  void plan(Slot& s);
  void place(Slot& s, float dt);
  void drop(Id id);

  Engine& engine_;
  WalkerLanes lanes_;
  std::vector<Slot> slots_;
  std::vector<Id> laneSlot_;
  // The walkers of scene objects, in the order they joined: placed after every pass.
  std::vector<Id> placed_;
  std::vector<Id> freeSlots_;
  std::vector<Id> leaving_;
  Watch watches_[WalkerLanes::kWatchers];
  int width_;
  bool stepping_ = false;
};

}  // namespace engine
