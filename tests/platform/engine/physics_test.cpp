/*
 * Checks ray casts and terrain queries against distances, heights and normals that are known
 * beforehand. PhysicsTest::shape places one collider on a new object; the tests call each
 * collider's own raycast first, then Physics::raycast, which has to choose among colliders, and at
 * last compare the latter with a plain loop over all of them. TerrainTest builds its ground from
 * height functions, so the right answer can be computed at any point. A position written straight
 * into localPosition counts for scene queries after syncTransforms or an engine step, and tests
 * that move things keep to that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/script.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// Googletest builds a new fixture for each test, so each one has its own engine and sees no
// colliders left by another.
class PhysicsTest : public ::testing::Test {
 protected:
  // C cannot be deduced from a lambda passed as std::function, so callers name the collider type.
  // The transform is set before the component is added, and setup runs last, so it can overwrite
  // the collider's defaults.
  template <class C>
  C* shape(Vec3 at, std::function<void(C&)> setup = {}, engine::Quat rot = engine::identityRotation(),
           Vec3 scale = Vec3(1.0f)) {
    auto* o = engine.createObject("shape");
    o->transform().localPosition = at;
    o->transform().localRotation = rot;
    o->transform().localScale = scale;
    auto* c = o->addComponent<C>();
    // Calling an empty std::function throws, so a shape that keeps its default values skips this
    // step.
    if (setup) setup(*c);
    return c;
  }
  engine::Engine engine;
};

// ---- each shape's exact ray test ----------------------------------------------------------------

struct RayCase {
  std::string name;
  // dir may have any length but zero; the loop normalises it before each cast.
  Vec3 origin, dir;
  // When false, distance and normal are not read, and the miss cases fill them with 0 and {}.
  bool hits;
  float distance;
  Vec3 normal;
};

TEST_F(PhysicsTest, ShapesReportExactDistanceAndNormal) {
  // The cap's surface satisfies 0.2² + z² = 0.5², so the ray enters about 0.458 before the axis,
  // at distance 10 - 0.458 = 9.542.
  const float capSide = std::sqrt(0.25f - 0.04f);  // cap of radius 0.5, ray 0.2 above the cap centre
  struct ShapeCase {
    std::string name;
    // A factory, so that a shape comes into being only when the loop reaches its case.
    std::function<engine::Collider*()> make;
    std::vector<RayCase> rays;
  };
  const engine::Quat aboutX90 = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
  const engine::Quat aboutZ90 = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
  std::vector<ShapeCase> cases = {
      {"sphere scaled by its largest axis",
       [&] {
         // The largest scale, 2, makes the radius 2. The front is then at z = 5 - 2 = 3, the top
         // is 10 - 2 = 8 below the ray's start, and a ray at x = 2.1 just misses.
         return shape<engine::SphereCollider>({0, 0, 5}, [](auto& s) { s.radius = 1.0f; }, engine::identityRotation(),
                                              {1, 2, 1});
       },
       {{"front", {0, 0, 0}, {0, 0, 1}, true, 3.0f, {0, 0, -1}},
        {"from above", {0, 10, 5}, {0, -1, 0}, true, 8.0f, {0, 1, 0}},
        {"passes beside", {2.1f, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"starts inside", {0, 0, 5}, {0, 0, 1}, false, 0, {}},
        {"points away", {0, 0, 0}, {0, 0, -1}, false, 0, {}}}},
      {"box turned and stretched",
       // size (2,4,6) turned 90° about x: half extents 1 (x), 3 (y), 2 (z); scale 2 on x doubles x.
       [&] {
         // With final half extents 2, 3 and 2, the front lies at 10 - 2 = 8, the top at 10 - 3 = 7
         // and the side at 10 - 2 = 8. The ray at x = 1.5 hits only because of the stretch, as the
         // unscaled half width is 1.
         return shape<engine::BoxCollider>({0, 0, 10}, [](auto& b) { b.size = {2, 4, 6}; }, aboutX90, {2, 1, 1});
       },
       {{"front face", {1.5f, 0, 0}, {0, 0, 1}, true, 8.0f, {0, 0, -1}},
        {"beside the stretched side", {2.5f, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"top face", {0, 10, 10}, {0, -1, 0}, true, 7.0f, {0, 1, 0}},
        {"side face", {-10, 0, 10}, {1, 0, 0}, true, 8.0f, {-1, 0, 0}},
        {"starts inside", {0, 0, 10}, {0, 1, 0}, false, 0, {}}}},
      {"upright capsule",
       [&] {
         // The height of 3 includes both caps: the tips are at y = ±1.5 and the cap centres at ±1.
         // So y = 1.2 strikes the upper cap, 1.6 passes over it, and a ray from y = 5 travels 3.5.
         return shape<engine::CapsuleCollider>({0, 0, 10}, [](auto& c) {
           c.radius = 0.5f;
           c.height = 3.0f;
         });
       },
       {{"body", {0, 0, 0}, {0, 0, 1}, true, 9.5f, {0, 0, -1}},
        {"upper cap", {0, 1.2f, 0}, {0, 0, 1}, true, 10.0f - capSide, Vec3(0, 0.2f, -capSide) / 0.5f},
        {"top", {0, 5, 10}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        {"along the axis from below", {0, -5, 10}, {0, 1, 0}, true, 3.5f, {0, -1, 0}},
        {"over the top", {0, 1.6f, 0}, {0, 0, 1}, false, 0, {}}}},
      {"capsule lying along x",
       [&] {
         // The turn about z lays the long axis along x. At x = 0.9 the ray still meets the
         // straight part, which ends at 1, and the end cap's tip at x = 1.5 is 3.5 from the start
         // at 5.
         return shape<engine::CapsuleCollider>(
             {0, 0, 10},
             [](auto& c) {
               c.radius = 0.5f;
               c.height = 3.0f;
             },
             aboutZ90);
       },
       {{"body off centre", {0.9f, 0, 0}, {0, 0, 1}, true, 9.5f, {0, 0, -1}},
        {"top of the body", {0, 5, 10}, {0, -1, 0}, true, 4.5f, {0, 1, 0}},
        {"end cap", {5, 0, 10}, {-1, 0, 0}, true, 3.5f, {1, 0, 0}}}},
      {"character controller",
       [&] {
         // Radius and height stay at their defaults, which the expected numbers take to be 0.5 and
         // 2. With the centre raised to y = 1 the top is at y = 2, a distance of 3 from y = 5.
         return shape<engine::CharacterController>({0, 0, 10}, [](auto& c) { c.center = {0, 1, 0}; });
       },
       {{"body", {0, 1, 0}, {0, 0, 1}, true, 9.5f, {0, 0, -1}},
        {"top", {0, 5, 10}, {0, -1, 0}, true, 3.0f, {0, 1, 0}}}},
  };
  for (auto& sc : cases) {
    engine::Collider* c = sc.make();
    for (auto& rc : sc.rays) {
      SCOPED_TRACE(sc.name + ": " + rc.name);
      auto hit = c->raycast(rc.origin, glm::normalize(rc.dir), 100.0f);
      // A mismatch ends the test here; otherwise an unexpected hit would be compared with the
      // filler values of a miss case.
      ASSERT_EQ(hit.has_value(), rc.hits);
      if (!hit) continue;
      EXPECT_NEAR(hit->distance, rc.distance, 1e-4f);
      // Checked apart from the distance, so a hit whose point and distance disagree fails.
      EXPECT_NEAR(glm::length(hit->point - (rc.origin + glm::normalize(rc.dir) * rc.distance)), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(hit->normal - glm::normalize(rc.normal)), 0.0f, 1e-3f);
      EXPECT_EQ(hit->collider, c);
      // A limit 0.01 short of the surface must give no hit, for example 2.99 for the sphere's
      // front at 3.
      EXPECT_FALSE(c->raycast(rc.origin, glm::normalize(rc.dir), rc.distance - 0.01f)) << "beyond maxDistance";
    }
    c->object().setActive(false);
  }
}

// ---- Physics::raycast ---------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastReturnsTheFirstSolidHitAndHonoursIgnore) {
  auto* far = shape<engine::SphereCollider>({0, 0, 20});
  auto* box = shape<engine::BoxCollider>({0, 0, 12});
  auto* trigger = shape<engine::SphereCollider>({0, 0, 5}, [](auto& s) { s.isTrigger = true; });
  auto* nearA = shape<engine::SphereCollider>({0, 0, 8});
  auto* nearB = nearA->object().addComponent<engine::CapsuleCollider>();  // same object, same spot
  (void)trigger;
  auto& physics = engine.physics();
  Vec3 o(0, 0, 0), d(0, 0, 2);  // not normalised: raycast normalises

  auto hit = physics.raycast(o, d, 100.0f);
  ASSERT_TRUE(hit);
  // The sphere at z = 8 begins at 8 - 0.5 = 7.5. The trigger at z = 5 is nearer but not solid, so
  // the ray passes through it.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
  // Two colliders share this object and spot, so the check names the object and leaves open which
  // of them was struck.
  EXPECT_EQ(&hit->collider->object(), &nearA->object());

  // Ignoring one collider skips every collider on its object.
  hit = physics.raycast(o, d, 100.0f, nearB);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box);
  // The default box is 1 wide, so its front is at 12 - 0.5.
  EXPECT_NEAR(hit->distance, 11.5f, 1e-4f);

  // Inactive objects and disabled colliders take no hits.
  box->setEnabled(false);
  nearA->object().setActive(false);
  hit = physics.raycast(o, d, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  // The far sphere begins at 20 - 0.5 = 19.5, just beyond this limit.
  EXPECT_FALSE(physics.raycast(o, d, 19.0f));
  EXPECT_FALSE(physics.raycast(o, Vec3(0.0f), 100.0f)) << "zero direction";
}

TEST_F(PhysicsTest, RaycastSeesCollidersWhereverTheyMoved) {
  auto* s = shape<engine::SphereCollider>({0, 0, 10});
  auto* child = engine.createObject("child", &s->object());
  child->transform().localPosition = {0, 0, 5};
  auto* inner = child->addComponent<engine::BoxCollider>();
  auto& physics = engine.physics();
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f));

  // Moved through a setter: seen at once, children included.
  s->transform().setPosition({50, 0, 10});
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
  auto hit = physics.raycast({50, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, s);
  // Seen from behind, the child's box around z = 15 comes before the parent's sphere around z =
  // 10, which shows that the child moved along.
  hit = physics.raycast({50, 0, 100}, {0, 0, -1}, 200.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, inner);

  // Written directly: seen from the next frame, or at once after syncTransforms.
  s->transform().localPosition = {-30, 0, 10};
  physics.syncTransforms();
  EXPECT_TRUE(physics.raycast({-30, 0, 0}, {0, 0, 1}, 100.0f));
  s->transform().localPosition = {30, 0, 10};
  engine.step(kDt);
  EXPECT_TRUE(physics.raycast({30, 0, 0}, {0, 0, 1}, 100.0f));
  EXPECT_FALSE(physics.raycast({-30, 0, 0}, {0, 0, 1}, 100.0f));

  // Destroyed: gone after the frame.
  engine.destroy(&s->object());
  engine.step(kDt);
  EXPECT_FALSE(physics.raycast({30, 0, 0}, {0, 0, 1}, 100.0f));
  // The child's box goes with its destroyed parent, so no collider is left at all.
  EXPECT_TRUE(physics.colliders().empty());
}

// The grid must find exactly what testing every collider finds, for shapes of every kind and
// size, far-flung ones, movers, and rays of every length and direction (vertical ones too).
TEST_F(PhysicsTest, BroadPhaseAgreesWithBruteForce) {
  // The fixed seed repeats the same scene on each run of a build. Adding, removing or reordering a
  // draw changes everything drawn after it.
  engine::Random rng(7);
  // The y range is a fifth of the others, which packs shapes and rays into a flat slab: for ±100,
  // y stays within ±20.
  auto rv = [&](float lo, float hi) { return Vec3(rng.range(lo, hi), rng.range(lo, hi) * 0.2f, rng.range(lo, hi)); };
  std::vector<engine::Collider*> all;
  for (int i = 0; i < 400; ++i) {
    Vec3 at = rv(-100, 100);
    // Eight of the 400 shapes, i = 0, 50 and so on to 350, can lie up to 2000 away in x and z.
    if (i % 50 == 0) at *= 20.0f;  // far outside the crowd
    engine::Quat rot = engine::yawPitch(rng.range(0.0f, 360.0f), rng.range(-80.0f, 80.0f));
    switch (i % 4) {
      case 0:
        all.push_back(shape<engine::SphereCollider>(at, [&](auto& s) { s.radius = rng.range(0.2f, 3.0f); }));
        break;
      case 1:
        all.push_back(shape<engine::BoxCollider>(
            at, [&](auto& b) { b.size = Vec3(rng.range(0.2f, 4.0f), rng.range(0.2f, 4.0f), rng.range(0.2f, 4.0f)); },
            rot, Vec3(rng.range(0.5f, 2.0f), 1.0f, rng.range(0.5f, 2.0f))));
        break;
      case 2:
        all.push_back(shape<engine::CapsuleCollider>(
            at,
            [&](auto& c) {
              c.radius = rng.range(0.2f, 1.0f);
              c.height = rng.range(0.5f, 5.0f);
            },
            rot));
        break;
      default:
        all.push_back(shape<engine::CharacterController>(at));
        break;
    }
  }
  // One huge floor.
  all.push_back(shape<engine::BoxCollider>({0, -20, 0}, [](auto& b) { b.size = {500, 1, 500}; }));

  // The reference answer: it asks every collider and keeps the nearest hit. It does not look at
  // triggers or disabled colliders, which is enough because this test sets up neither.
  auto brute = [&](Vec3 o, Vec3 d, float maxD) {
    std::optional<engine::RaycastHit> best;
    for (engine::Collider* c : engine.physics().colliders())
      if (auto h = c->raycast(o, d, maxD); h && (!best || h->distance < best->distance)) best = h;
    return best;
  };
  int hits = 0;
  // The first round finds the shapes where they were made, the next two after a third of them have
  // moved, so stale grid entries would show up.
  for (int round = 0; round < 3; ++round) {
    for (int q = 0; q < 400; ++q) {
      Vec3 o = rv(-150, 150);
      // The small offset keeps an all-zero draw from reaching normalize, which would divide by
      // zero.
      Vec3 d = q % 10 == 0 ? Vec3(0, -1, 0) : glm::normalize(rv(-1, 1) + Vec3(0.001f));
      float maxD = q % 3 == 0 ? 1000.0f : rng.range(1.0f, 60.0f);
      auto a = engine.physics().raycast(o, d, maxD);
      // Physics::raycast normalises its direction itself, so the reference gets a normalised one
      // too; otherwise the two distances could be in different units.
      auto b = brute(o, engine::normalizedOrZero(d), maxD);
      ASSERT_EQ(a.has_value(), b.has_value()) << "round " << round << " ray " << q;
      if (a) {
        ++hits;
        EXPECT_EQ(a->collider, b->collider);
        EXPECT_FLOAT_EQ(a->distance, b->distance);
      }
    }
    // Movers: some through setters, some written directly and seen next frame.
    for (size_t i = 0; i < all.size(); i += 3) {
      Vec3 to = rv(-100, 100);
      // i is 0, 3, 6, 9 and so on, so its parity alternates and the two ways of moving take turns.
      if (i % 2)
        all[i]->transform().setPosition(to);
      else
        all[i]->transform().localPosition = to;
    }
    // Must follow the moves and come before the next round's rays, as the direct writes are not
    // seen until a step.
    engine.step(kDt);
  }
  // Two searches that find nothing also agree, so more than 200 of the 1200 rays have to hit.
  EXPECT_GT(hits, 200);
}

// ---- terrain ------------------------------------------------------------------------------------

class TerrainTest : public ::testing::Test {
 protected:
  // corner is the end with the lowest x and z, not the centre, and heightAt receives x and z
  // relative to it.
  engine::Terrain* makeTerrain(Vec3 corner, const std::function<float(float, float)>& heightAt, int res = 11,
                               engine::Vec2 size = {20, 20}) {
    auto* o = engine.createObject("Terrain");
    o->transform().localPosition = corner;
    auto* t = o->addComponent<engine::Terrain>();
    t->generate(res, size, heightAt);
    o->addComponent<engine::TerrainCollider>();
    return t;
  }
  engine::Engine engine;
};

TEST_F(TerrainTest, HeightIsBilinearClampedAtTheEdgesAndTheNormalFollowsTheSlope) {
  // A saddle h = xz/20 is bilinear itself, so sampling must reproduce it between the samples.
  auto* t = makeTerrain({10, 2, -5}, [](float x, float z) { return x * z / 20.0f; });
  // The second point's y of 50 must make no difference, since the height is looked up by x and z
  // alone.
  for (Vec3 p : {Vec3(13.3f, 0, -1.7f), Vec3(27.9f, 50, 14.1f), Vec3(10.5f, 0, -4.5f)}) {
    // Into terrain coordinates: the first point gives x = 3.3 and z = 3.3, so height 0.5445, and
    // 2.5445 in the world with the corner's y of 2 added.
    float x = p.x - 10, z = p.z + 5;
    EXPECT_NEAR(t->sampleHeight(p), x * z / 20.0f, 1e-4f);
    EXPECT_NEAR(t->worldHeight(p), x * z / 20.0f + 2.0f, 1e-4f);
  }
  EXPECT_NEAR(t->sampleHeight({-100, 0, -100}), 0.0f, 1e-5f);  // clamped to the near corner
  // Clamped to x = z = 20, where the height is 400 / 20 = 20, measured from the terrain's own base
  // and so without the 2.
  EXPECT_NEAR(t->sampleHeight({100, 0, 100}), 20.0f, 1e-4f);   // and the far one
  EXPECT_FALSE(t->contains({9.9f, 0, 0}));
  EXPECT_TRUE(t->contains({10.1f, 0, 0}));

  auto* slope = makeTerrain({0, 0, 0}, [](float x, float) { return x; });  // 45° rising along +x
  Vec3 n = slope->normalAt({10, 0, 10});
  // A surface h = x has the upward normal (-1, 1, 0), scaled to length 1.
  EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-4f);
  // On a plane both normal queries must agree, also at a point off the samples.
  EXPECT_NEAR(glm::length(slope->surfaceNormalAt({3.3f, 0, 7.1f}) - n), 0.0f, 1e-4f);
  // The most recently enabled terrain is the active one; disabling it hands back.
  EXPECT_EQ(engine::activeTerrain(engine), slope);
  slope->object().setActive(false);
  EXPECT_EQ(engine::activeTerrain(engine), t);
}

TEST_F(TerrainTest, RaysStrikeTheSurfaceFromAboveOnly) {
  auto* t = makeTerrain({0, 1, 0}, [](float x, float z) { return x * z / 20.0f; });
  auto& physics = engine.physics();
  for (Vec3 p : {Vec3(3.3f, 0, 17.2f), Vec3(15.5f, 0, 15.5f), Vec3(19.9f, 0, 0.2f)}) {
    auto hit = physics.raycast({p.x, 50, p.z}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    // For the first point 3.3 * 17.2 / 20 = 2.838, plus the terrain's y of 1.
    EXPECT_NEAR(hit->point.y, 1.0f + p.x * p.z / 20.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - t->surfaceNormalAt(hit->point)), 0.0f, 1e-4f);
    EXPECT_NE(dynamic_cast<engine::TerrainCollider*>(hit->collider), nullptr);
  }
  // A slanted ray across many cells meets the surface where its height equals the terrain's.
  Vec3 o(0.5f, 30, 0.5f), d = glm::normalize(Vec3(1, -1.2f, 0.8f));
  auto hit = physics.raycast(o, d, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, t->worldHeight(hit->point), 1e-3f);
  // Walks along the ray to show that no earlier crossing was missed: each point before the hit
  // must be above the ground. It stops 0.05 short, where ray and surface come too close to
  // compare.
  for (float s = 0.0f; s < hit->distance - 0.05f; s += 0.05f) ASSERT_GT((o + d * s).y, t->worldHeight(o + d * s));

  EXPECT_FALSE(physics.raycast({5, -5, 5}, {0, 1, 0}, 100.0f)) << "from below";
  // The ground here is at 1 + 25 / 20 = 2.25, which is 47.75 below the start.
  EXPECT_FALSE(physics.raycast({5, 50, 5}, {0, -1, 0}, 40.0f)) << "too short";
  EXPECT_FALSE(physics.raycast({25, 50, 5}, {0, -1, 0}, 100.0f)) << "beside the field";
}

}  // namespace
