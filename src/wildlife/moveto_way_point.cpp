/*
 * An animal on the walkers' pass is stepped in two halves: beforeWalk copies its fields into its
 * lane, the pass moves it, and afterWalk plays clips and copies the results back. The clips and
 * idles come from one table row per species, found by tag. AnimalMovePoint is a second way in,
 * which measures, snaps to the terrain and steers directly through the agent. Both ways share the
 * flags and the waypoint index, and walker_ tells whether the animal is on the pass. Joining needs
 * the agent and player already taken, so start does that first.
 */
#include "wildlife/moveto_way_point.h"

#include <algorithm>

#include "state/switches.h"

namespace wildpath {

namespace {
// Clip names are those of the animals' models, letter case included.
constexpr MovetoWayPoint::Species kSpecies[] = {
    {"Stag", "walk", "run", "idle1", false, false},
    {"Bear", "walk", "run", "4LegsRoar", true, false},
    {"Wolf", "walk", "run", "howl", true, false},
    {"Boar", "walk", "run", "idle1", false, false},
    {"Hippo", "Walk", "Run Fast", "Fight Idle", true, false},
    {"Rhino", "Walk", "Run Attack", "Idle", false, false},
    {"Crocodile", "Walk", "Run", "Fight Idle", false, false},
    {"Lion", "Walk", "Run", "Roaring44", true, true},
};
}  // namespace

// The match is exact, letter case included. The result points into a static table, so it stays
// valid and can be compared by address to notice a species change.
const MovetoWayPoint::Species* MovetoWayPoint::speciesOf(const std::string& tag) {
  for (const Species& s : kSpecies)
    if (tag == s.tag) return &s;
  return nullptr;
}

void MovetoWayPoint::describe(engine::ClassBuilder<MovetoWayPoint>& c) {
  c.field("agent", &MovetoWayPoint::agent, "navigation agent on the animal (taken at start)");
  c.field("wayPoints", &MovetoWayPoint::wayPoints, "the animal's waypoint loop, in visiting order");
  c.field("thisTransform", &MovetoWayPoint::thisTransform, "the animal itself (taken at start)");
  c.field("player", &MovetoWayPoint::player, "the object tagged Player (taken at start)");
  c.field("WayPointdistance", &MovetoWayPoint::WayPointdistance, "distance to the current waypoint");
  c.field("PlayerDistance", &MovetoWayPoint::PlayerDistance, "distance to the player, this frame");
  c.field("attackDistance", &MovetoWayPoint::attackDistance, "player distance at or below which it runs");
  c.field("wayPointIndex", &MovetoWayPoint::wayPointIndex, "index of the current waypoint");
  c.field("isRun", &MovetoWayPoint::isRun, "running; never undone");
  c.field("isWalk", &MovetoWayPoint::isWalk, "walking between waypoints");
  c.field("AnimalRoar", &MovetoWayPoint::AnimalRoar, "roar at the start of an idle (roaring species)");
  c.field("AttackSound", &MovetoWayPoint::AttackSound, "sound of the lion's attack");
  c.op("AnimalMovePoint", &MovetoWayPoint::AnimalMovePoint, "run the waypoint step once");
  c.op("animalBehave", &MovetoWayPoint::animalBehave, "start the 5 s idle sequence");
  c.op("AttackAnimal", &MovetoWayPoint::AttackAnimal, "lion only: attack clip and sound");
}

// Also at creation: the attack may be triggered from the scene before the first frame.
void MovetoWayPoint::onCreate() { takeComponents(); }

void MovetoWayPoint::takeComponents() {
  animation_ = getComponent<engine::Animation>();
  audio_ = getComponent<engine::AudioSource>();
  // Clip indices belong to the Animation they were found in; clearing this makes the next
  // beforeWalk drop them for a species with a table row.
  clipsOf_ = nullptr;
}

void MovetoWayPoint::start() {
  isRun = false;
  isWalk = true;
  agent = getComponent<engine::NavMeshAgent>();
  thisTransform = &object();
  player = engine().findWithTag("Player");
  wayPointIndex = 0;
  takeComponents();
  joinWalkers();
}

// A walker while it is enabled on an active object, from its start on.
void MovetoWayPoint::onEnable() {
  // Before start the agent has not been taken yet, and start joins by itself.
  if (started_) joinWalkers();
}

void MovetoWayPoint::onDisable() { leaveWalkers(); }

void MovetoWayPoint::joinWalkers() {
  // Both start and onEnable come here; a second add would overwrite the id, and the first walker
  // could no longer be removed.
  if (walker_ != engine::WalkerPass::kNone) return;
  engine::WalkerPass& pass = engine().walkers();
  walker_ = pass.add(object(), agent, this);
  pass.lanes().runSpeed[pass.lane(walker_)] = kRunSpeed;
  // A new lane knows nothing of what the last one was sent, so the remembered values are
  // forgotten. The -1 matters for an empty list, whose address and size may match the cleared
  // ones: index 0 still differs, and the route is sent.
  watching_ = nullptr;
  routeOf_ = nullptr;
  routeIndex_ = -1;
  beforeWalk(pass, walker_);
}

void MovetoWayPoint::leaveWalkers() {
  if (walker_ == engine::WalkerPass::kNone) return;
  engine().walkers().remove(walker_);
  walker_ = engine::WalkerPass::kNone;
}

void MovetoWayPoint::sendRoute(engine::WalkerPass& pass) {
  std::vector<engine::Vec3> points;
  points.reserve(wayPoints.size());
  // A missing waypoint holds the animal where it is, as one it has reached would.
  const bool whole = std::all_of(wayPoints.begin(), wayPoints.end(), [](const auto* p) { return p != nullptr; });
  if (whole)
    for (const engine::SceneObject* p : wayPoints) points.push_back(p->transform().position());
  // With 4 waypoints an index of 4 restarts at 0; with an empty list it is also 0.
  if (wayPointIndex < 0 || wayPointIndex >= static_cast<int>(wayPoints.size())) wayPointIndex = 0;
  pass.setRoute(walker_, std::move(points), wayPointIndex);
  // These three values are what beforeWalk compares to decide on a resend: the list's storage, its
  // size and the index, not the waypoints' positions.
  routeOf_ = wayPoints.data();
  routeSize_ = wayPoints.size();
  routeIndex_ = wayPointIndex;
}

void MovetoWayPoint::beforeWalk(engine::WalkerPass& pass, uint32_t id) {
  engine::WalkerLanes& lanes = pass.lanes();
  const size_t i = pass.lane(id);
  const Species* s = species();
  if (s != clipsOf_) {
    clipsOf_ = s;
    walkClip_ = runClip_ = engine::Animation::kNoClip;
  }
  using L = engine::WalkerLanes;
  // Only these three bits are rewritten; the lane's other flags keep their values. A walking lion
  // that is not running gets kWalk and kFacesWatcher.
  lanes.flags[i] = (lanes.flags[i] & ~(L::kWalk | L::kRun | L::kFacesWatcher)) | (isWalk ? L::kWalk : 0) |
                   (isRun ? L::kRun : 0) | (s && s->facesPlayer ? L::kFacesWatcher : 0);
  lanes.reach[i] = attackDistance;
  if (player != watching_) {
    pass.setWatched(id, player);
    watching_ = player;
  }
  if (wayPoints.data() != routeOf_ || wayPoints.size() != routeSize_ || wayPointIndex != routeIndex_) sendRoute(pass);
}

void MovetoWayPoint::afterWalk(engine::WalkerPass& pass, uint32_t id, int32_t events) {
  const engine::WalkerLanes& lanes = pass.lanes();
  const size_t i = pass.lane(id);
  // The clips of the state the frame began in, then an arrival's idle over them.
  if (const Species* s = clipsOf_) {
    // With both flags set, run is played after walk.
    if (isWalk) playClip(walkClip_, s->walk);
    if (isRun) playClip(runClip_, s->run);
  }
  if (isRun && agent) agent->speed = kRunSpeed;
  // This must precede the copy from the lane below: beginIdle clears isWalk, but the lane's flag
  // has the last word on it.
  if (events & engine::WalkerLanes::kArrived) beginIdle();
  using L = engine::WalkerLanes;
  const int32_t f = lanes.flags[i];
  isWalk = (f & L::kWalk) != 0;
  isRun = (f & L::kRun) != 0;
  if (player) PlayerDistance = lanes.watched[i];
  if (!wayPoints.empty()) WayPointdistance = lanes.routeDistance[i];
  // Setting both keeps the pass's own advance from looking like a script's change, which would
  // send the route again next frame.
  wayPointIndex = routeIndex_ = pass.routeIndex(id);
}

void MovetoWayPoint::playClip(const char* name) {
  if (animation_) animation_->play(name);
}

void MovetoWayPoint::playClip(size_t& index, const char* name) {
  if (!animation_) return;
  // A clip missing now may be added later: it is looked for again until found.
  if (index == engine::Animation::kNoClip) index = animation_->clipIndex(name);
  if (!animation_->settledOn(index)) animation_->play(index);
}

void MovetoWayPoint::playSound(const engine::ClipRef& clip) {
  // The sound switch is read at each call, so a change takes effect from the next sound on.
  if (!audio_ || !soundOn(engine().prefs())) return;
  audio_->setClip(clip);
  audio_->play();
}

void MovetoWayPoint::AnimalMovePoint() {
  engine::Transform& t = (thisTransform ? thisTransform : &object())->transform();
  moveStep(t, t.position());
}

// The distance is measured from the position passed in, before the terrain changes its height, so
// a height gap counts toward it.
void MovetoWayPoint::moveStep(engine::Transform& t, engine::Vec3 pos) {
  if (wayPoints.empty()) return;
  if (wayPointIndex < 0 || wayPointIndex >= static_cast<int>(wayPoints.size())) wayPointIndex = 0;
  engine::SceneObject* point = wayPoints[static_cast<size_t>(wayPointIndex)];
  if (!point) return;
  const engine::Vec3 target = point->transform().position();
  WayPointdistance = engine::distance(pos, target);
  if (engine::Terrain* terrain = engine::activeTerrain(engine())) {
    pos.y = terrain->worldHeight(pos);
    t.setPosition(pos);
  }
  // Strict: at exactly the stopping distance the agent is sent to the waypoint again.
  if (agent && WayPointdistance < agent->stoppingDistance) {
    animalBehave();
    // With 3 waypoints the index goes 0, 1, 2, 0; with one it stays 0. No destination is set on
    // arrival: the next call to this step does that.
    wayPointIndex = wayPointIndex + 1 >= static_cast<int>(wayPoints.size()) ? 0 : wayPointIndex + 1;
  } else if (agent) {
    agent->setDestination(target);
  }
}

void MovetoWayPoint::beginIdle() {
  isWalk = false;
  // A tag outside the table still stops walking, but has no idle clip or roar.
  if (const Species* s = species()) {
    playClip(s->idle);
    if (s->roars) playSound(AnimalRoar);
  }
}

void MovetoWayPoint::animalBehave() {
  beginIdle();
  // A walker's idle is left to the pass; a sequence as well would give isWalk a second writer.
  if (walker_ != engine::WalkerPass::kNone) {
    engine().walkers().pause(walker_);
    return;
  }
  // Off the pass (not started, or inactive): the idle's end as a sequence of its own.
  startSequence(engine::Sequence().wait(kIdleSeconds).then([this] {
    // Tested when the wait ends, not when it begins: an animal that started running during the
    // idle is not set walking again.
    if (!isRun) isWalk = true;
  }));
}

void MovetoWayPoint::AttackAnimal() {
  if (object().tag() != "Lion") return;
  playClip("Attack");
  playSound(AttackSound);
}

}  // namespace wildpath
