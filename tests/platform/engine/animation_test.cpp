#include <gtest/gtest.h>

#include <string>

#include "platform/engine/script.h"

namespace {

using engine::Animation;

// Playing by index must leave an Animation exactly as playing by name does: two of them get the
// same steps, one by name and one by index, and are compared after each step and a frame.
TEST(Animation, PlayingByIndexIsPlayingByName) {
  engine::Engine engine;
  auto make = [&](const char* name) {
    auto* a = engine.createObject(name)->addComponent<Animation>();
    a->addClip("walk", 1.0f);
    a->addClip("run", 0.7f);
    a->addClip("roar", 2.0f, false);
    a->addClip("", 0.5f);  // a clip may be named "": playing it leaves nothing playing
    return a;
  };
  Animation* byName = make("by name");
  Animation* byIndex = make("by index");
  engine.step(0.1f);

  struct Step {
    const char* clip;
    float speed;  // < 0: leave the speed
  };
  const Step steps[] = {
      {"walk", -1}, {"walk", 2.0f},  // the same clip again keeps its time
      {"run", -1},  {"roar", 0.5f}, {"missing", 3.0f}, {"walk", -1}, {"", -1}, {"", -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clip);
    if (s.speed >= 0.0f) {
      byName->setSpeed(s.clip, s.speed);
      byIndex->setSpeed(byIndex->clipIndex(s.clip), s.speed);
    }
    EXPECT_EQ(byName->play(s.clip), byIndex->play(byIndex->clipIndex(s.clip)));
    // The next play drops a queued clip either way.
    byName->playQueued("run");
    byIndex->playQueued("run");
    engine.step(0.3f);
    EXPECT_EQ(byIndex->current(), byName->current());
    EXPECT_EQ(byIndex->previous(), byName->previous());
    EXPECT_EQ(byIndex->clipTime(), byName->clipTime());
    for (const auto& c : byName->clips()) EXPECT_EQ(byIndex->speed(c.name), c.speed) << c.name;
  }
  EXPECT_EQ(byIndex->clipIndex("missing"), Animation::kNoClip);
  EXPECT_FALSE(byIndex->play(Animation::kNoClip));
}

}  // namespace
