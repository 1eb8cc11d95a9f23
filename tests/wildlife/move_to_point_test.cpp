/*
 * Lets birds fly, walk and idle and checks position, clip and waypoint index after single frames.
 * Flags on the mover choose the behaviours, the object's tag chooses clips and flying speed, and
 * Index picks the point from the fly or the walk list. A player within Range turns isFly on and
 * isIdle off, but while he is near the behaviour lags one frame behind the flags. Tests therefore
 * set flags and player first and then count frames.
 */
#include "wildlife/move_to_point.h"

#include "wildlife_fixture.h"

namespace {

using engine::Vec3;
using wildpath::moveToPoint;

struct Bird {
  engine::SceneObject* object;
  engine::Animation* anim;
  moveToPoint* mover;
  Vec3 position() const { return object->transform().position(); }
};

class Birds : public wildlife_test::World {
 protected:
  // Each bird gets the clips of all the species tested here, so a wrong choice shows up as a wrong
  // name and not as a missing clip.
  Bird bird(const std::string& tag, std::vector<engine::SceneObject*> fly,
            std::vector<engine::SceneObject*> walk = {}) {
    auto* o = engine.createObject(tag);
    o->setTag(tag);
    auto* anim = o->addComponent<engine::Animation>();
    for (const char* clip :
         {"idleFloor1", "idleFloor2", "idleFloor3", "flyPrey", "idle1", "idle2", "idle3", "walk", "swim", "fly"})
      anim->addClip(clip);
    auto* m = o->addComponent<moveToPoint>();
    m->FlyPoint = std::move(fly);
    m->WalkPoint = std::move(walk);
    m->Range = 10.0f;
    m->MoveSpeed = 2.0f;
    return {o, anim, m};
  }
  void playerAt(Vec3 p) { player->transform().setPosition(p); }
};

TEST_F(Birds, AnIdleBirdWaitsForTheScareThenFliesOneFrameLater) {
  // The fly point lies on the far side from where the player will appear, so flight shows as a
  // falling z.
  Bird b = bird("Pigeon", {point(Vec3(0, 0, -100))});
  b.mover->isIdle = true;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(b.position(), Vec3(0));
  EXPECT_EQ(b.anim->current(), "idle1");
  EXPECT_FLOAT_EQ(b.anim->speed("idle1"), 1.0f);

  // The scare flips the flags at once; the behaviour waits a frame.
  playerAt(Vec3(0, 0, 5));
  frame();
  EXPECT_TRUE(b.mover->isFly);
  EXPECT_FALSE(b.mover->isIdle);
  EXPECT_EQ(b.position(), Vec3(0));
  EXPECT_EQ(b.anim->current(), "idle1");
  const float step = 2.0f * kDt;
  frame();
  EXPECT_EQ(b.anim->current(), "fly");
  EXPECT_NEAR(b.position().z, -step, 1e-5f);
  frame();
  EXPECT_NEAR(b.position().z, -2 * step, 1e-5f);

  // The first frame out of range runs the delayed behaviour and its own; flying is for good.
  playerAt(Vec3(0, 0, 400));
  frame();
  // The bird stood at -2 steps. The behaviour put off by the last frame in range and this frame's
  // own each move it one step, which gives -4.
  EXPECT_NEAR(b.position().z, -4 * step, 1e-5f);
  frame();
  EXPECT_NEAR(b.position().z, -5 * step, 1e-5f);
  EXPECT_TRUE(b.mover->isFly);
}

TEST_F(Birds, FlyingClipAndSpeedBySpecies) {
  struct Case {
    const char* tag;
    const char* clip;
    float speed;
  };
  // MoveSpeed is set to 7 for each bird. Eagle and Owl overwrite it with 3, while the others keep
  // what they were given.
  for (Case c : {Case{"Eagle", "flyPrey", 3.0f}, Case{"Owl", "flyPrey", 3.0f}, Case{"Duck", "swim", 7.0f},
                 Case{"Pigeon", "fly", 7.0f}, Case{"Crow", "fly", 7.0f}}) {
    SCOPED_TRACE(c.tag);
    Bird b = bird(c.tag, {point(Vec3(100, 0, 0))});
    b.mover->isFly = true;
    b.mover->MoveSpeed = 7.0f;
    frame();
    frame();
    EXPECT_EQ(b.anim->current(), c.clip);
    EXPECT_FLOAT_EQ(b.anim->speed(c.clip), 1.0f);
    EXPECT_FLOAT_EQ(b.mover->MoveSpeed, c.speed);
    EXPECT_NEAR(b.position().x, 2 * c.speed * kDt, 1e-4f);
    // The destroyed bird gets a frame to go, so the next case starts without it.
    engine.destroy(b.object);
    frame();
  }
}

TEST_F(Birds, CombinedModesPlayEachClipInTurnAndTheLastIsShown) {
  struct Case {
    const char *tag, *idle, *idleTwo, *idleThree;
  };
  for (Case c : {Case{"Owl", "idleFloor1", "idleFloor2", "idleFloor3"}, Case{"Duck", "idle1", "idle2", "idle3"},
                 Case{"Crow", "idle1", "idle2", "idle3"}}) {
    SCOPED_TRACE(c.tag);
    Bird b = bird(c.tag, {point(Vec3(0, 0, 50))}, {point(Vec3(0, 0, 50))});
    // With the three flags on, each idle plays in the same frame and the last one stays current.
    // The speed set on each clip is the trace that the earlier ones were played too.
    b.mover->isIdle = b.mover->isIdleTwo = b.mover->isIdleThree = true;
    frame();
    EXPECT_EQ(b.anim->current(), c.idleThree);
    EXPECT_FLOAT_EQ(b.anim->speed(c.idle), 1.0f);
    EXPECT_FLOAT_EQ(b.anim->speed(c.idleTwo), 0.6f);
    EXPECT_FLOAT_EQ(b.anim->speed(c.idleThree), 0.6f);
    EXPECT_EQ(b.position(), Vec3(0));
    // The idle flags stay on; walking comes after them, so its clip wins, and it alone moves the
    // bird.
    b.mover->isWalk = true;
    frame();
    EXPECT_EQ(b.anim->current(), "walk");
    EXPECT_FLOAT_EQ(b.anim->speed("walk"), 0.7f);
    EXPECT_NEAR(b.position().z, 2.0f * kDt, 1e-5f);
    engine.destroy(b.object);
    frame();
  }
}

TEST_F(Birds, AScaredWalkerFliesOnWithTheSameIndex) {
  // The first walk point is close enough to count as reached in the first frame, which moves Index
  // on to 1.
  Bird b = bird("Crow", {point(Vec3(50, 0, 0)), point(Vec3(-50, 0, 0))}, {point(Vec3(0, 0, 1)), point(Vec3(0, 0, 50))});
  b.mover->isWalk = true;
  frame();
  ASSERT_EQ(b.mover->Index, 1);
  EXPECT_GT(b.position().z, 0.0f);
  const Vec3 before = b.position();
  playerAt(before + Vec3(0, 0, 3));
  // The first of these two frames flips the flags and the second flies.
  frame();
  frame();
  EXPECT_EQ(b.mover->Index, 1);
  EXPECT_EQ(b.anim->current(), "fly");
  // Fly point 1 lies at x = -50 and fly point 0 at x = 50, so moving left shows that the walking
  // index was carried over.
  EXPECT_LT(b.position().x, before.x);
  EXPECT_NEAR(b.object->transform().forward().x, -1.0f, 1e-3f);
}

TEST_F(Birds, ArrivalIsStrictlyInsideTheStopRadius) {
  struct Case {
    float gap;
    int index;
  };
  // A gap of exactly 1.25 is not an arrival, while 1.24 is. 1.25 is exact in a float, so the edge
  // itself is tested. A second point is needed, as with a single one the index would have nowhere
  // to go.
  for (Case c : {Case{1.25f, 0}, Case{1.24f, 1}}) {
    SCOPED_TRACE(c.gap);
    Bird b = bird("Duck", {point(Vec3(0, 0, c.gap)), point(Vec3(40, 0, 0))});
    b.mover->isFly = true;
    frame();
    EXPECT_EQ(b.mover->Index, c.index);
    // The distance kept is the one measured before the bird moved in this frame.
    EXPECT_FLOAT_EQ(b.mover->WayPointDistance, c.gap);
    engine.destroy(b.object);
    frame();
  }
}

TEST_F(Birds, APointStraightAboveTurnsTheBirdUpAndItClimbs) {
  // Straight up is the awkward direction for a look rotation, because it runs parallel to the
  // usual up axis; the bird must still face its point.
  Bird b = bird("Eagle", {point(Vec3(0, 50, 0))});
  b.mover->isFly = true;
  frame();
  EXPECT_NEAR(b.object->transform().forward().y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.position().y, 3.0f * kDt, 1e-4f);
  EXPECT_NEAR(glm::length(Vec3(b.position().x, 0, b.position().z)), 0.0f, 1e-4f);
}

TEST_F(Birds, AnUnknownTagIsScaredButNeitherMovesNorPlays) {
  // The scare works on flags alone and ignores the tag, whereas moving and playing clips need a
  // known species.
  Bird b = bird("Sparrow", {point(Vec3(0, 0, 50))});
  b.mover->isIdle = true;
  playerAt(Vec3(0, 0, 1));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(b.mover->isFly);
  EXPECT_FALSE(b.mover->isIdle);
  EXPECT_EQ(b.position(), Vec3(0));
  EXPECT_EQ(b.anim->current(), "");
}

}  // namespace
