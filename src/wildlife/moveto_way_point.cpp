/*
 * Walks an animal round a loop of waypoints, pausing to idle where it arrives, and switches it to
 * a lasting run once the player comes close. An update measures the player's distance, plays the
 * walk or run clip and takes a waypoint step, which either sends the navigation agent on or starts
 * the idle sequence. isWalk and isRun carry the state between frames: both are false while a
 * walking animal idles, and the end of the sequence sets isWalk again unless a run has begun.
 * start must have taken the agent and the player before there is anything to steer or flee.
 */
#include "wildlife/moveto_way_point.h"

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

// Tags must match exactly, letter case included. An unlisted tag gives nullptr; without a species,
// update still moves the animal but plays no clip.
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

// Clearing clipsOf_ makes the next update of a listed species drop its stored clip indexes, which
// hold only for the Animation they were looked up in.
void MovetoWayPoint::takeComponents() {
  animation_ = getComponent<engine::Animation>();
  audio_ = getComponent<engine::AudioSource>();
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
}

void MovetoWayPoint::playClip(const char* name) {
  if (animation_) animation_->play(name);
}

// For the walk and run clips, replayed on each frame: the caller keeps the index, so the name is
// not searched for again.
void MovetoWayPoint::playClip(size_t& index, const char* name) {
  if (!animation_) return;
  // A clip missing now may be added later: it is looked for again until found.
  if (index == engine::Animation::kNoClip) index = animation_->clipIndex(name);
  animation_->play(index);
}

// The switch is read at each call, so a change applies from the next sound on. Roar and attack
// share one source, which is why the clip is set before playing.
void MovetoWayPoint::playSound(const engine::ClipRef& clip) {
  if (!audio_ || !soundOn(engine().prefs())) return;
  audio_->setClip(clip);
  audio_->play();
}

void MovetoWayPoint::update() {
  engine::Transform& self = (thisTransform ? thisTransform : &object())->transform();
  // Read once for the player's distance and the walk's step: nothing moves the animal in between.
  const engine::Vec3 here = self.position();
  if (player) PlayerDistance = engine::distance(here, player->transform().position());
  const Species* s = species();
  if (s != clipsOf_) {
    clipsOf_ = s;
    walkClip_ = runClip_ = engine::Animation::kNoClip;
  }
  if (isWalk) {
    if (s) playClip(walkClip_, s->walk);
    moveStep(self, here);
  }
  // The player's closeness is tested last, so the run clip and speed begin on the following
  // update.
  if (isRun) {
    if (agent) agent->speed = kRunSpeed;
    if (s) playClip(runClip_, s->run);
    // The lion keeps its waypoint loop while it turns to face the player.
    if (s && s->facesPlayer && player) self.lookAt(player->transform().position());
    AnimalMovePoint();
  }
  // Checked in every state, idling included, and never undone.
  if (player && PlayerDistance <= attackDistance) {
    isRun = true;
    isWalk = false;
  }
}

void MovetoWayPoint::AnimalMovePoint() {
  engine::Transform& t = (thisTransform ? thisTransform : &object())->transform();
  moveStep(t, t.position());
}

// The caller passes the position it has already read. The distance is taken before the terrain
// height replaces y, so a height difference to the waypoint counts toward it.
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
    // The first step of the idle runs at once and ends the walk. Moving the index on here makes
    // the walk resume toward the next point; with three points, index 2 wraps to 0.
    animalBehave();
    wayPointIndex = wayPointIndex + 1 >= static_cast<int>(wayPoints.size()) ? 0 : wayPointIndex + 1;
  } else if (agent) {
    agent->setDestination(target);
  }
}

void MovetoWayPoint::animalBehave() {
  startSequence(engine::Sequence()
                    .then([this] {
                      // A running animal that reaches a waypoint comes through here too; its next
                      // update puts the run clip back.
                      isWalk = false;
                      if (const Species* s = species()) {
                        playClip(s->idle);
                        if (s->roars) playSound(AnimalRoar);
                      }
                    })
                    .wait(kIdleSeconds)
                    .then([this] {
                      // A run may have begun during the wait; setting isWalk then would make
                      // update take the walk and the run step in one frame.
                      if (!isRun) isWalk = true;
                    }));
}

void MovetoWayPoint::AttackAnimal() {
  if (object().tag() != "Lion") return;
  playClip("Attack");
  playSound(AttackSound);
}

}  // namespace wildpath
