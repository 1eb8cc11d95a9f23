// The kit's effect events: a shot and each strike leave one, and a reader that falls behind
// loses only the oldest.
#include "platform/kit/effect_events.h"

#include <gtest/gtest.h>

#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

// More events are emitted than the ring holds, and each x equals its event's serial, which counts
// from 1. since(n) returns the serials above n, so since(297) gives 298, 299 and 300. If the
// capacity were 100, since(0) would start at 300 - 100 + 1 = 201.
TEST(EffectEvents, ReadersGetWhatCameAfterTheirLastInOrderAndTheRingStaysBounded) {
  engine::Engine e;
  EffectEvents& events = e.service<EffectEvents>();
  EXPECT_TRUE(events.since(0).empty());
  for (int i = 1; i <= 300; ++i) events.emit(EffectKind::Impact, engine::Vec3(float(i), 0, 0), engine::Vec3(0, 1, 0));
  auto all = events.since(0);
  ASSERT_EQ(all.size(), EffectEvents::kCapacity);
  EXPECT_EQ(all.front().serial, 300u - EffectEvents::kCapacity + 1);
  EXPECT_EQ(all.back().serial, 300u);
  EXPECT_FLOAT_EQ(all.back().position.x, 300.0f);
  auto recent = events.since(297);
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_FLOAT_EQ(recent[0].position.x, 298.0f);
  EXPECT_TRUE(events.since(events.last()).empty());
}

// The eye is at height 1.6, level with both targets, so the aim at the wall is just its offset (5,
// 0, 20), normalised. The stag carries a hit zone and gives Blood; the wall has a bare collider
// and gives Impact.
TEST_F(KitWorld, AShotAndWhatItStrikesEachLeaveAnEvent) {
  Player p = makePlayer(1);
  addTarget("Stag", {0.0f, 1.6f, 20.0f});
  auto* wall = engine.createObject("Wall");
  wall->transform().localPosition = {5.0f, 1.6f, 20.0f};
  wall->addComponent<engine::SphereCollider>()->radius = 0.5f;
  EffectEvents& events = engine.service<EffectEvents>();
  struct Case {
    engine::Vec3 aim;
    EffectKind strike;
  } cases[] = {{{0.0f, 0.0f, 1.0f}, EffectKind::Blood},
               {glm::normalize(engine::Vec3(5.0f, 0.0f, 20.0f)), EffectKind::Impact}};
  for (const Case& c : cases) {
    // Taken before the shot, so that since(before) leaves out the events of the earlier round.
    uint64_t before = events.last();
    step(120);  // the bolt and the fire rate let the rifle fire again
    ASSERT_NE(p.rifles[0]->fire(p.camera->object().transform().position(), c.aim), nullptr);
    step(10);
    auto seen = events.since(before);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, EffectKind::Shot);
    EXPECT_NEAR(glm::length(seen[0].direction - c.aim), 0.0f, 1e-4f);
    EXPECT_EQ(seen[1].kind, c.strike);
  }
}

}  // namespace
}  // namespace kit::test
