// The levels' rivers: laid where their data says, and the animals that live in water keep to them
// while the trees and rocks keep out of them.
#include <gtest/gtest.h>

#include "content/level_data.h"
#include "game_scenes.h"
#include "platform/engine/river.h"
#include "platform/engine/script.h"
#include "state/prefs_keys.h"
#include "wildlife/moveto_way_point.h"

namespace wildpath {
namespace {

class Rivers : public GameScenes {
 protected:
  std::vector<engine::River*> play(int level) {
    engine.prefs().setInt(keys::LevelNumber, level);
    load("GamePlayAnimals");
    return engine.findObjectsOfType<engine::River>();
  }
  static bool inWater(const std::vector<engine::River*>& rivers, engine::Vec3 p) {
    for (const engine::River* r : rivers)
      if (r->covers(p)) return true;
    return false;
  }
};

TEST(River, CoversWhatLiesWithinItsBanksAndUnderItsSurface) {
  engine::River r;
  r.width = 10.0f;
  r.course = {{0, 2, 0}, {100, 1, 0}};
  struct Case {
    engine::Vec3 p;
    bool covered;
  } cases[] = {
      {{50, 1.0f, 0}, true}, {{50, 1.0f, 4.9f}, true}, {{50, 1.0f, 5.1f}, false}, {{50, 1.6f, 0}, false},
      {{-3, 1.0f, 0}, true}, {{-6, 1.0f, 0}, false},   {{99, 0.9f, -2.0f}, true}, {{120, 0.0f, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.covers(c.p), c.covered) << c.p.x << " " << c.p.y << " " << c.p.z;
  EXPECT_FALSE(engine::River{}.covers({0, -1, 0})) << "a river without a course holds nothing";
}

// Every level whose data lays rivers: its hippos, crocodiles and ducks stand (or float) in the
// water, and so do the waypoints the ground animals walk; no tree or rock stands in it.
TEST_F(Rivers, TheAnimalsThatLiveInWaterStandInTheRiversOfTheirLevel) {
  int levelsWithRivers = 0;
  for (const content::LevelData& data : content::loadLevels()) {
    if (data.rivers.empty()) continue;
    ++levelsWithRivers;
    SCOPED_TRACE("level " + std::to_string(data.number));
    std::vector<engine::River*> rivers = play(data.number);
    ASSERT_EQ(rivers.size(), data.rivers.size());
    for (size_t i = 0; i < rivers.size(); ++i) {
      EXPECT_EQ(rivers[i]->width, data.rivers[i].width);
      engine::Vec3 source = rivers[i]->course.front();
      EXPECT_EQ(engine::Vec2(source.x, source.z), data.rivers[i].points.front());
    }
    int dwellers = 0;
    for (const char* tag : {"Hippo", "Crocodile", "Duck"})
      for (engine::SceneObject* o : engine.findAllWithTag(tag)) {
        ++dwellers;
        EXPECT_TRUE(inWater(rivers, o->transform().position())) << o->name();
        if (auto* mover = o->getComponent<MovetoWayPoint>()) {
          for (engine::SceneObject* wp : mover->wayPoints)
            EXPECT_TRUE(inWater(rivers, wp->transform().position() - engine::Vec3(0, 0.01f, 0))) << wp->name();
        }
      }
    EXPECT_GT(dwellers, 0);
    for (const char* name : {"Tree", "Rock"})
      for (engine::SceneObject* o : engine.allNamed(name))
        for (const engine::River* r : rivers) {
          engine::Vec3 at = o->transform().position(), q = r->nearest(engine::Vec2(at.x, at.z));
          EXPECT_GT(glm::length(engine::Vec2(at.x - q.x, at.z - q.z)), r->width * 0.5f) << name;
        }
  }
  EXPECT_GT(levelsWithRivers, 0);
}

}  // namespace
}  // namespace wildpath
