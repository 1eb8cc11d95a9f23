#include "wildlife/move_to_point.h"

#include <algorithm>
#include <iterator>

namespace wildpath {

namespace {
// One entry per behaviour routine, in the order the sequence runs them. Clip names are those of
// the birds' models, letter case included.
constexpr moveToPoint::Species kEagle{{"Eagle", "Owl"}, "idleFloor1", "idleFloor2", "idleFloor3", "flyPrey", true};
constexpr moveToPoint::Species kDuck{{"Duck", nullptr}, "idle1", "idle2", "idle3", "swim", false};
constexpr moveToPoint::Species kPigeon{{"Pigeon", "Crow"}, "idle1", "idle2", "idle3", "fly", false};

const moveToPoint::Species* routineOf(const std::string& tag) {
  for (const moveToPoint::Species* s : {&kEagle, &kDuck, &kPigeon})
    for (const char* t : s->tags)
      if (t && tag == t) return s;
  return nullptr;
}
}  // namespace

void moveToPoint::describe(engine::ClassBuilder<moveToPoint>& c) {
  c.field("FlyPoint", &moveToPoint::FlyPoint, "fly (for a duck: swim) points, in visiting order");
  c.field("WalkPoint", &moveToPoint::WalkPoint, "walk points, in visiting order");
  c.field("Index", &moveToPoint::Index, "current point; one index for both lists");
  c.field("Stop", &moveToPoint::Stop, "arrival radius (1.25 from start)");
  c.field("ThisTransform", &moveToPoint::ThisTransform, "the bird itself (taken at start)");
  c.field("Player", &moveToPoint::Player, "the object tagged Player (taken at start)");
  c.field("Rotaionspeed", &moveToPoint::Rotaionspeed, "turn factor toward the point (2.5: at once)");
  c.field("MoveSpeed", &moveToPoint::MoveSpeed, "forward speed, units per second");
  c.field("PlayerDistance", &moveToPoint::PlayerDistance, "distance to the player, this frame");
  c.field("WayPointDistance", &moveToPoint::WayPointDistance, "distance to the current point");
  c.field("Range", &moveToPoint::Range, "scare range: at or below it the bird takes off");
  c.field("isFly", &moveToPoint::isFly, "flying (swimming for a duck)");
  c.field("isWalk", &moveToPoint::isWalk, "walking its walk points");
  c.field("isIdle", &moveToPoint::isIdle, "playing the first idle clip");
  c.field("isIdleTwo", &moveToPoint::isIdleTwo, "playing the second idle clip");
  c.field("isIdleThree", &moveToPoint::isIdleThree, "playing the third idle clip");
  c.op("BirdsBeahviour", &moveToPoint::BirdsBeahviour, "start a behaviour sequence");
  c.op("EagleBehaviour", &moveToPoint::EagleBehaviour, "eagle and owl behaviour");
  c.op("DuckBehaviour", &moveToPoint::DuckBehaviour, "duck behaviour");
  c.op("PigeionBehaviour", &moveToPoint::PigeionBehaviour, "pigeon and crow behaviour");
  c.op("FlyPoints", &moveToPoint::FlyPoints, "point step over the fly points");
  c.op("WalkPoints", &moveToPoint::WalkPoints, "point step over the walk points");
}

void moveToPoint::start() {
  ThisTransform = &object();
  Player = engine().findWithTag("Player");
  Rotaionspeed = 2.5f;
  Index = 0;
  Stop = 1.25f;
  animation_ = getComponent<engine::Animation>();
  clipsOf_ = nullptr;
}

engine::Transform& moveToPoint::self() { return (ThisTransform ? ThisTransform : &object())->transform(); }

void moveToPoint::update() {
  if (Player) PlayerDistance = engine::distance(self().position(), Player->transform().position());
  BirdsBeahviour();
}

void moveToPoint::BirdsBeahviour() {
  // The range is tested as the sequence starts; a scared bird behaves one frame later.
  if (Player && PlayerDistance <= Range) {
    // The scare is the sequence's first step; it runs at once, as a sequence's steps before its
    // first wait do, so only the wait and the behaviour need a sequence of their own.
    scare();
    startSequence(engine::Sequence().waitFrame().then([this] { behave(); }));
  } else {
    behave();
  }
}

void moveToPoint::scare() {
  isIdle = isIdleTwo = isIdleThree = isWalk = false;
  isFly = true;
}

// The eagle, duck and pigeon routines in turn; a tag belongs to one of them at most, so running
// the one it belongs to is the same, with one tag lookup instead of three.
void moveToPoint::behave() {
  if (const Species* r = routine()) speciesBehaviour(*r);
}

const moveToPoint::Species* moveToPoint::routine() { return routine_.get(object().tag(), routineOf); }

void moveToPoint::EagleBehaviour() {
  if (routine() == &kEagle) speciesBehaviour(kEagle);
}
void moveToPoint::DuckBehaviour() {
  if (routine() == &kDuck) speciesBehaviour(kDuck);
}
void moveToPoint::PigeionBehaviour() {
  if (routine() == &kPigeon) speciesBehaviour(kPigeon);
}

void moveToPoint::speciesBehaviour(const Species& s) {
  if (clipsOf_ != &s) {
    clipsOf_ = &s;
    std::fill(std::begin(clips_), std::end(clips_), engine::Animation::kNoClip);
  }
  // With several flags set each clip plays in turn; the last one is shown.
  if (isIdle) playClip(clips_[kIdle], s.idle, 1.0f);
  if (isIdleTwo) playClip(clips_[kIdleTwo], s.idleTwo, 0.6f);
  if (isIdleThree) playClip(clips_[kIdleThree], s.idleThree, 0.6f);
  if (isWalk) {
    playClip(clips_[kWalk], "walk", 0.7f);
    WalkPoints();
  }
  if (isFly) {
    playClip(clips_[kFly], s.fly, 1.0f);
    if (s.fixedFlySpeed) MoveSpeed = kRaptorFlySpeed;
    FlyPoints();
  }
}

void moveToPoint::playClip(size_t& index, const char* name, float speed) {
  if (!animation_) return;
  // A clip missing now may be added later: it is looked for again until found.
  if (index == engine::Animation::kNoClip) index = animation_->clipIndex(name);
  animation_->setSpeed(index, speed);
  animation_->play(index);
}

void moveToPoint::FlyPoints() { pointStep(FlyPoint); }
void moveToPoint::WalkPoints() { pointStep(WalkPoint); }

void moveToPoint::pointStep(const std::vector<engine::SceneObject*>& points) {
  if (points.empty()) return;
  const int count = static_cast<int>(points.size());
  // A shared index can point past a shorter list; start that list over rather than read past it.
  if (Index < 0 || Index >= count) Index = 0;
  const engine::SceneObject* current = points[static_cast<size_t>(Index)];
  if (!current) return;
  engine::Transform& t = self();
  const engine::Vec3 pos = t.position();
  WayPointDistance = engine::distance(pos, current->transform().position());
  if (WayPointDistance < Stop) Index = Index + 1 >= count ? 0 : Index + 1;
  const engine::SceneObject* next = points[static_cast<size_t>(Index)];
  if (!next) return;
  const engine::Vec3 target = next->transform().position();
  const engine::Quat wanted = engine::lookRotation(target - pos);
  const float step = MoveSpeed * engine().time().deltaTime;
  if (Rotaionspeed >= 1.0f) {
    // A factor of 1 or more lands on the wanted rotation itself: the bird faces the point and
    // steps along that rotation's forward, placed and turned in one write.
    t.setPose(pos + wanted * engine::Vec3(0.0f, 0.0f, 1.0f) * step, wanted);
    return;
  }
  t.setRotation(engine::slerpClamped(t.rotation(), wanted, Rotaionspeed));
  t.setPosition(pos + t.forward() * step);
}

}  // namespace wildpath
