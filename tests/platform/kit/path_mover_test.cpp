#include "platform/kit/path_mover.h"

#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class PathMoverTest : public KitWorld {
 protected:
  /// "Pickup" at the origin with a square path of 40-unit sides, the player riding on its bed.
  void SetUp() override {
    pickup = engine.createObject("Pickup");
    pickup->transform().localPosition = {-5, 0, -5};
    rider = engine.createObject("Player", pickup);
    rider->transform().localPosition = {0, 1.2f, -1};
    for (engine::Vec3 p :
         {engine::Vec3(0, 0, 0), engine::Vec3(0, 0, 40), engine::Vec3(40, 0, 40), engine::Vec3(40, 0, 0)}) {
      auto* w = engine.createObject("Waypoint");
      w->transform().localPosition = p;
      points.push_back(w);
    }
    mover = pickup->addComponent<PathMover>();
    mover->waypoints = points;
    mover->speed = 1.5f;
    mover->speedUnit = 4.0f;  // 6 units a second
    mover->turnRate = 0.0f;
  }
  engine::Vec3 where() const { return pickup->transform().position(); }
  engine::SceneObject* pickup = nullptr;
  engine::SceneObject* rider = nullptr;
  std::vector<engine::SceneObject*> points;
  PathMover* mover = nullptr;
};

TEST_F(PathMoverTest, HoldsStillUntilStartedThenSetsOffFromTheStartWaypoint) {
  mover->startWaypoint = 2;
  stepSeconds(2.0f);
  EXPECT_EQ(where(), engine::Vec3(-5, 0, -5));
  mover->StartMoving();
  EXPECT_EQ(where(), engine::Vec3(40, 0, 40));
  EXPECT_EQ(mover->targetWaypoint, 3);
  stepSeconds(1.0f);
  EXPECT_NEAR(where().z, 34.0f, 1e-3f);  // toward waypoint 3 at 6 units a second
  EXPECT_NEAR(where().x, 40.0f, 1e-3f);
  // The rider is carried on the bed, and the vehicle faces the way it drives (-z).
  EXPECT_NEAR(distance(rider->transform().position(), where() + engine::Vec3(0, 1.2f, 1)), 0.0f, 1e-3f);
  EXPECT_NEAR(pickup->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(PathMoverTest, DisabledItStandsStillAndEnabledItGoesOn) {
  mover->StartMoving();
  stepSeconds(1.0f);
  const engine::Vec3 stopped = where();
  mover->setEnabled(false);
  stepSeconds(2.0f);
  EXPECT_EQ(where(), stopped);
  mover->setEnabled(true);
  stepSeconds(1.0f);
  EXPECT_NEAR(where().z, stopped.z + 6.0f, 1e-3f);
}

TEST_F(PathMoverTest, TurnsCornersAndLoopsOrStopsAtTheEnd) {
  mover->speed = 10.0f;  // 40 units a second: one side a second
  mover->StartMoving();
  stepSeconds(1.5f);
  EXPECT_NEAR(distance(where(), engine::Vec3(20, 0, 40)), 0.0f, 1e-2f);
  EXPECT_EQ(mover->targetWaypoint, 2);
  stepSeconds(3.0f);  // round the last corner and back toward the first waypoint
  EXPECT_NEAR(distance(where(), engine::Vec3(0, 0, 20)), 0.0f, 1e-2f);
  EXPECT_EQ(mover->targetWaypoint, 1);

  mover->loop = false;
  stepSeconds(5.0f);
  EXPECT_FALSE(mover->moving);
  EXPECT_NEAR(distance(where(), engine::Vec3(40, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(PathMoverTest, DrivesOnTheTerrain) {
  auto* ground = engine.createObject("Terrain");
  ground->transform().localPosition = {-50, 2, -50};
  ground->addComponent<engine::Terrain>()->generate(33, {100, 100}, [](float x, float) { return x * 0.1f; });
  mover->StartMoving();
  EXPECT_NEAR(where().y, 2.0f + 5.0f, 1e-3f);  // x = 0 is 50 units into the terrain
  mover->startWaypoint = 3;
  mover->moving = false;
  mover->StartMoving();
  EXPECT_NEAR(where().y, 2.0f + 9.0f, 1e-3f);
}

}  // namespace
}  // namespace kit::test
