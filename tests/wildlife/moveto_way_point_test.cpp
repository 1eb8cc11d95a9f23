/*
 * Sends ground animals round their waypoints and checks flags, destination, clips and sounds frame
 * by frame. On a walk, coming inside the agent's stopping distance moves wayPointIndex on and
 * starts an idle of five scaled seconds, after which the walk resumes. A player within
 * attackDistance sets isRun instead, and nothing clears it again. The tag decides which clips
 * play, who roars and who turns to the player, while travel from point to point works without a
 * known tag.
 */
#include "wildlife/moveto_way_point.h"

#include "wildlife_fixture.h"

namespace {

using engine::Vec3;
using wildpath::MovetoWayPoint;

struct Animal {
  engine::SceneObject* object;
  engine::NavMeshAgent* agent;
  engine::Animation* anim;
  MovetoWayPoint* mover;
};

class GroundAnimal : public wildlife_test::World {
 protected:
  // The clips of all the species are added, and their names differ by case, as "walk" and "Walk"
  // do, so the checks catch a mix-up. Roar and attack use differently named sounds so that they
  // can be counted apart.
  Animal animal(const std::string& tag, Vec3 at, std::vector<engine::SceneObject*> points, float stop = 0.5f,
                float attack = 10.0f) {
    auto* o = engine.createObject(tag);
    o->setTag(tag);
    o->transform().setPosition(at);
    auto* agent = o->addComponent<engine::NavMeshAgent>();
    agent->speed = 2.0f;
    agent->stoppingDistance = stop;
    auto* anim = o->addComponent<engine::Animation>();
    for (const char* clip : {"walk", "run", "idle1", "4LegsRoar", "howl", "Walk", "Run Fast", "Fight Idle",
                             "Run Attack", "Idle", "Run", "Roaring44", "Attack"})
      anim->addClip(clip);
    o->addComponent<engine::AudioSource>();
    auto* m = o->addComponent<MovetoWayPoint>();
    m->wayPoints = std::move(points);
    m->attackDistance = attack;
    m->AnimalRoar = engine::makeClip("roar");
    m->AttackSound = engine::makeClip("attack");
    return {o, agent, anim, m};
  }
  /// Frames until pred holds (at most `limit`), -1 if it never does.
  template <class F>
  int framesUntil(F pred, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (pred()) return i;
    }
    return -1;
  }
};

TEST_F(GroundAnimal, WalksToEachWaypointIdlesFiveScaledSecondsThenWalksOn) {
  auto* first = point(Vec3(0, 0, 10));
  auto* second = point(Vec3(10, 0, 10));
  Animal a = animal("Stag", Vec3(0), {first, second});

  frame();
  EXPECT_EQ(a.anim->current(), "walk");
  EXPECT_EQ(a.agent->destination(), first->transform().position());
  // framesUntil returns -1 on a timeout, so asking for more than 0 also fails when the animal
  // never arrives.
  ASSERT_GT(framesUntil([&] { return !a.mover->isWalk; }), 0);
  EXPECT_EQ(a.anim->current(), "idle1");
  // The index moves on when the idle begins, not when it ends, so during the wait it already names
  // the next waypoint.
  EXPECT_EQ(a.mover->wayPointIndex, 1);
  EXPECT_LT(a.mover->WayPointdistance, 0.5f);

  // A paused game holds the idle: the wait runs on scaled time.
  run(2.0f);
  engine.setTimeScale(0.0f);
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_FALSE(a.mover->isWalk);
  engine.setTimeScale(1.0f);
  // 2.0 and 2.9 seconds make 4.9, one frame short of the end; the single frame after it completes
  // the five. The 200 paused frames in between add nothing.
  run(2.9f);
  EXPECT_FALSE(a.mover->isWalk);
  frame();
  EXPECT_TRUE(a.mover->isWalk);
  // The end of the idle just sets isWalk back; the clip and the new destination follow one frame
  // later.
  frame();
  EXPECT_EQ(a.anim->current(), "walk");
  EXPECT_EQ(a.agent->destination(), second->transform().position());
  EXPECT_FALSE(a.mover->isRun);
}

TEST_F(GroundAnimal, ArrivalIsStrictlyInsideTheStoppingDistance) {
  struct Case {
    float gap;
    bool idles;
  };
  // The stopping distance is 2, so a gap of exactly 2 keeps walking and 1.99 idles. The second
  // waypoint gives the index somewhere to go.
  for (Case c : {Case{2.0f, false}, Case{1.99f, true}}) {
    SCOPED_TRACE(c.gap);
    auto* target = point(Vec3(0, 0, c.gap));
    Animal a = animal("Stag", Vec3(0), {target, point(Vec3(50, 0, 50))}, 2.0f);
    frame();
    EXPECT_EQ(a.mover->isWalk, !c.idles);
    EXPECT_EQ(a.mover->wayPointIndex, c.idles ? 1 : 0);
    EXPECT_EQ(a.anim->current(), c.idles ? "idle1" : "walk");
    if (!c.idles) {
      EXPECT_EQ(a.agent->destination(), target->transform().position());
    }
    engine.destroy(a.object);
    frame();
  }
}

TEST_F(GroundAnimal, SnapsToTheTerrainAfterMeasuringTheWaypointDistance) {
  // The terrain is 3 high everywhere and its object stands at y = 1, so the surface is at 4. The
  // shift by -500 puts the origin in the middle of the 1000 by 1000 field.
  terrain->generate(2, engine::Vec2(1000.0f, 1000.0f), [](float, float) { return 3.0f; });
  ground->transform().setPosition(Vec3(-500.0f, 1.0f, -500.0f));
  // 6 units above the waypoint: not arrived, although the snapped animal stands on it.
  Animal a = animal("Stag", Vec3(0, 10, 0), {point(Vec3(0, 4, 0))}, 5.0f);
  frame();
  EXPECT_FLOAT_EQ(a.mover->WayPointdistance, 6.0f);
  EXPECT_FLOAT_EQ(a.object->transform().position().y, 4.0f);
  EXPECT_TRUE(a.mover->isWalk);
  // The animal now stands at the waypoint's height, so the distance measured in this frame falls
  // inside 5 and it arrives.
  frame();
  EXPECT_FALSE(a.mover->isWalk);
}

TEST_F(GroundAnimal, AttackDistanceIsInclusive) {
  struct Case {
    float attack, playerGap;
    bool runs;
  };
  // The edge itself counts: a player exactly 5 away triggers the run and one 5.01 away does not.
  // Even a distance of 0 works if the player stands on the very same spot.
  for (Case c : {Case{0.0f, 0.0f, true}, Case{0.0f, 0.01f, false}, Case{5.0f, 5.0f, true}, Case{5.0f, 5.01f, false}}) {
    SCOPED_TRACE(testing::Message() << c.attack << " / " << c.playerGap);
    Animal a = animal("Stag", Vec3(0), {point(Vec3(100, 0, 100))}, 0.5f, c.attack);
    player->transform().setPosition(Vec3(0, 0, c.playerGap));
    frame();
    EXPECT_EQ(a.mover->isRun, c.runs);
    EXPECT_EQ(a.mover->isWalk, !c.runs);
    engine.destroy(a.object);
    frame();
  }
}

TEST_F(GroundAnimal, AScareDuringAnIdleRunsFromTheNextFrameAndIsNeverUndone) {
  // The first waypoint is 0.2 away, inside the stopping distance of 0.5, so the animal idles from
  // its first frame and the index already points at (40, 0, 0).
  Animal a = animal("Bear", Vec3(0), {point(Vec3(0, 0, 0.2f)), point(Vec3(40, 0, 0))}, 0.5f, 10.0f);
  frame();
  ASSERT_FALSE(a.mover->isWalk);
  run(1.0f);
  player->transform().setPosition(Vec3(0, 0, 5));
  frame();
  EXPECT_TRUE(a.mover->isRun);
  // The scare sets the flag in this frame, but the idle clip stays until the next one.
  EXPECT_EQ(a.anim->current(), "4LegsRoar");
  frame();
  EXPECT_EQ(a.anim->current(), "run");
  EXPECT_FLOAT_EQ(a.agent->speed, MovetoWayPoint::kRunSpeed);
  EXPECT_EQ(a.agent->destination(), Vec3(40, 0, 0));

  // The player leaves and the idle ends: the animal keeps running.
  player->transform().setPosition(Vec3(0, 0, 400));
  // Six seconds outlast what is left of the five-second idle, so its end is covered here; it must
  // not switch the animal back to walking.
  run(6.0f);
  EXPECT_TRUE(a.mover->isRun);
  EXPECT_FALSE(a.mover->isWalk);
  EXPECT_EQ(a.anim->current(), "run");
  EXPECT_GT(a.object->transform().position().x, 10.0f);
}

TEST_F(GroundAnimal, WithOneWaypointItIdlesAgainEveryFiveSeconds) {
  Animal a = animal("Bear", Vec3(0), {point(Vec3(0, 0, 0.2f))});
  run(16.0f);
  // Idles start at 0, 5.1, 10.2 and 15.3 s: five seconds and the frame that walks back into it.
  EXPECT_EQ(sounds.count("roar"), 4);
  // With a single waypoint the index wraps round to 0 at each arrival.
  EXPECT_EQ(a.mover->wayPointIndex, 0);
  EXPECT_EQ(a.anim->current(), "4LegsRoar");
}

TEST_F(GroundAnimal, EachSpeciesPlaysItsOwnClipsAndOnlyRoarersRoar) {
  struct Case {
    const char *tag, *walk, *run, *idle;
    bool roars;
  };
  const Case cases[] = {
      {"Stag", "walk", "run", "idle1", false},
      {"Bear", "walk", "run", "4LegsRoar", true},
      {"Wolf", "walk", "run", "howl", true},
      {"Boar", "walk", "run", "idle1", false},
      {"Hippo", "Walk", "Run Fast", "Fight Idle", true},
      {"Rhino", "Walk", "Run Attack", "Idle", false},
      {"Crocodile", "Walk", "Run", "Fight Idle", false},
      {"Lion", "Walk", "Run", "Roaring44", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    sounds.plays.clear();
    // The previous case left the player beside the animal, which would make this one run at once.
    player->transform().setPosition(Vec3(0, 0, 400));
    Animal a = animal(c.tag, Vec3(0), {point(Vec3(0, 0, 0.2f)), point(Vec3(30, 0, 0))});
    frame();
    // Walk first, then the idle takes over at the waypoint in the same frame.
    EXPECT_EQ(a.anim->previous(), c.walk);
    EXPECT_EQ(a.anim->current(), c.idle);
    EXPECT_EQ(sounds.count("roar"), c.roars ? 1 : 0);
    // One unit is well inside the default attack distance of 10; the first of the two frames sets
    // the flag and the second plays the run.
    player->transform().setPosition(Vec3(0, 0, 1));
    frame();
    frame();
    EXPECT_EQ(a.anim->current(), c.run);
    engine.destroy(a.object);
    frame();
  }
}

TEST_F(GroundAnimal, AnUnknownTagMovesButPlaysNothing) {
  Animal a = animal("Deer", Vec3(0), {point(Vec3(0, 0, 0.2f)), point(Vec3(0, 0, 20))});
  // Five seconds go on the idle, which leaves about three at 2 units a second: enough to pass z =
  // 2, but not to reach the second waypoint at 20.
  run(8.0f);
  EXPECT_EQ(a.mover->wayPointIndex, 1);  // idled at the first, on its way to the second
  EXPECT_GT(a.object->transform().position().z, 2.0f);
  EXPECT_EQ(a.anim->current(), "");
  EXPECT_TRUE(sounds.plays.empty());
}

TEST_F(GroundAnimal, RunningLionFacesThePlayerAndKeepsItsLoop) {
  Animal a = animal("Lion", Vec3(0), {point(Vec3(30, 0, 0)), point(Vec3(30, 0, 30))}, 0.5f, 50.0f);
  player->transform().setPosition(Vec3(0, 0, 20));
  frame();
  frame();
  EXPECT_EQ(a.anim->current(), "Run");
  // Turning to the player changes the facing alone; the lion still travels to its waypoint, at
  // right angles to where it looks.
  EXPECT_EQ(a.agent->destination(), Vec3(30, 0, 0));
  const Vec3 f = a.object->transform().forward();
  EXPECT_NEAR(f.z, 1.0f, 1e-3f);
}

TEST_F(GroundAnimal, ATagChangedWhileRunningChangesTheClipsAndWhoFacesThePlayer) {
  Animal a = animal("Stag", Vec3(0), {point(Vec3(30, 0, 0)), point(Vec3(30, 0, 30))}, 0.5f, 50.0f);
  player->transform().setPosition(Vec3(0, 0, 20));
  // Returns the cosine of the angle between the animal's forward direction and the player: 1 is
  // straight at him, and below 0.5 is more than 60 degrees off.
  auto facingPlayer = [&] {
    const Vec3 to = glm::normalize(player->transform().position() - a.object->transform().position());
    return glm::dot(a.object->transform().forward(), to);
  };
  run(1.0f);
  EXPECT_EQ(a.anim->current(), "run");
  EXPECT_LT(facingPlayer(), 0.5f);  // a stag turns to its waypoint

  a.object->setTag("Lion");
  // One frame is enough, so the tag is read anew while the animal runs and not remembered from its
  // start.
  frame();
  EXPECT_EQ(a.anim->current(), "Run");
  EXPECT_GT(facingPlayer(), 0.98f);

  a.object->setTag("Lioness");  // no species: nothing more plays, nothing turns it to the player
  run(1.0f);
  // "Run" is left over from the lion, since an unknown tag neither plays a clip nor stops the
  // current one.
  EXPECT_EQ(a.anim->current(), "Run");
  EXPECT_LT(facingPlayer(), 0.5f);
}

TEST_F(GroundAnimal, AttackIsTheLionsAndItsSoundFollowsTheSwitch) {
  struct Case {
    const char* tag;
    int sound;
    bool clip, heard;
  };
  for (Case c : {Case{"Lion", 1, true, true}, Case{"Lion", 0, true, false}, Case{"Bear", 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.tag << " sound " << c.sound);
    engine.prefs().setInt(wildpath::keys::Sound, c.sound);
    sounds.plays.clear();
    Animal a = animal(c.tag, Vec3(0), {point(Vec3(60, 0, 60))});
    // Called before a frame has run, so the clip and the sound can come from nothing but this
    // call.
    a.mover->AttackAnimal();
    EXPECT_EQ(a.anim->current() == "Attack", c.clip);
    EXPECT_EQ(sounds.count("attack"), c.heard ? 1 : 0);
    engine.destroy(a.object);
    frame();
  }
}

TEST_F(GroundAnimal, SoundOffSilencesTheRoarButNotTheIdleClip) {
  engine.prefs().setInt(wildpath::keys::Sound, 0);
  Animal a = animal("Wolf", Vec3(0), {point(Vec3(0, 0, 0.2f))});
  // Six seconds take in the idle at the start and a second one from 5.1, so two roars would have
  // been due.
  run(6.0f);
  EXPECT_EQ(a.anim->current(), "howl");
  EXPECT_TRUE(sounds.plays.empty());
}

}  // namespace
