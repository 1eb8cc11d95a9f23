/*
 * Checks what a bullet hit does to an animal: its hp, the cash paid, the kill score, the swap to a
 * dead body, the sounds, the notice and the visible flinch. The fixture builds a stag with a body
 * and a head zone. Tests mostly call a zone's OnHit directly, and the outcome is read from the
 * stag's DamageManager, the game manager and the score keeper. Those two counters run on through a
 * whole test, so cases that share one compare differences. Deaths can complete inside the hit or
 * in a later frame, so where a test steps the engine matters.
 */
#include <climits>
#include <set>

#include "mission/game_manager.h"
#include "mission/hit_notice.h"
#include "platform/kit/bullet.h"
#include "platform/kit/score_keeper.h"
#include "wildlife/damage_manager.h"
#include "wildlife/dead_sound_set.h"
#include "wildlife/hit_body.h"
#include "wildlife/hit_head.h"
#include "wildlife/hit_reaction.h"
#include "wildlife_fixture.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using wildpath::DamageManager;
using wildpath::gameManager;
using wildpath::Hit_Body;
using wildpath::Hit_Head;
using wildpath::HitZone;

// One built stag with the parts the tests poke. The pointers are borrowed from the engine and
// dangle once it destroys the root.
struct Target {
  SceneObject* root;
  DamageManager* damage;
  Hit_Body* body;
  Hit_Head* head;
  // Turns false when the root is destroyed, so it can still be asked after the pointers above have
  // gone stale.
  engine::WeakRef<SceneObject> ref;
};

// Adds the two counters and the stag to the shared world. Targets are built per case, while the
// counters live as long as the test.
class Hits : public wildlife_test::World {
 protected:
  Hits() {
    auto* gmObject = engine.createObject("GameManager");
    // Only its counters are wanted here: held disabled, the mission never starts.
    gm = gmObject->addComponent<gameManager>();
    gm->setEnabled(false);
    keeper = engine.createObject("Score")->addComponent<kit::ScoreKeeper>();
  }

  /// A dead-body template with a "Neck" (the target has one) and a "Tail" (it has none).
  SceneObject* deadBody(const std::string& name) {
    SceneObject* t = engine.createTemplate(name);
    // This offset differs from the target's own neck at (0, 1.5, 1), so a body that kept its
    // template pose would be caught.
    engine.createObject("Neck", t)->transform().localPosition = Vec3(0, 5, 5);
    engine.createObject("Tail", t)->transform().localPosition = Vec3(0, 0, -3);
    return t;
  }

  // With fewer than three bodies some zone's suffix has no entry in the list, which is how the
  // fallback cases are set up.
  Target target(int bodies = 3, Vec3 at = Vec3(10, 0, 20)) {
    SceneObject* root = engine.createObject("Stag");
    root->setTag("Stag");
    root->transform().setPosition(at);
    root->transform().setRotation(engine::yawPitch(90.0f, 0.0f));
    auto* dm = root->addComponent<DamageManager>();
    // The order matters: a body kill spawns entry 0 and a head kill entry 2.
    for (int i = 0; i < bodies; ++i) dm->deadbody.push_back(deadBody("Dead" + std::to_string(i)));
    // The neck is moved and pitched, so copying the root's pose alone would not put the dead
    // body's neck in the right place.
    SceneObject* neck = engine.createObject("Neck", root);
    neck->transform().localPosition = Vec3(0, 1.5f, 1);
    neck->transform().localRotation = engine::yawPitch(0.0f, 30.0f);
    SceneObject* bodyZone = engine.createObject("Body", root);
    // The colliders matter to a bullet in flight; shoot() names its zone and casts no ray.
    bodyZone->addComponent<engine::SphereCollider>()->radius = 1.0f;
    auto* body = bodyZone->addComponent<Hit_Body>();
    body->RootObject = root;
    SceneObject* headZone = engine.createObject("Head", neck);
    headZone->addComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* head = headZone->addComponent<Hit_Head>();
    head->RootObject = root;
    // Runs the new components' starts without a frame passing, so the first hit meets an
    // initialised target and no timer has moved.
    engine.runStarts();
    return {root, dm, body, head, engine::WeakRef<SceneObject>(root)};
  }

  /// A bullet fired from `from` striking a zone at `at`, handed straight to the zone.
  void shoot(HitZone* zone, int damage, Vec3 from = Vec3(0), Vec3 at = Vec3(0, 0, 30)) {
    SceneObject* o = engine.createObject("Bullet");
    // Kept inactive so the bullet serves only as a carrier of damage and start point and never
    // flies itself.
    o->setActive(false);
    auto* bullet = o->addComponent<kit::Bullet>();
    bullet->damage = damage;
    // The shot's distance is measured from here to the hit point, wherever the target stands.
    bullet->startPoint = from;
    engine::RaycastHit hit;
    hit.point = at;
    zone->OnHit(hit, *bullet);
    engine.destroy(o);
  }

  gameManager* gm = nullptr;
  kit::ScoreKeeper* keeper = nullptr;
};

TEST_F(Hits, ZoneDamageIsTheBulletsTimesTheMultiplierTruncated) {
  struct Case {
    bool head;
    float mult;
    int damage, hpAfter;
  };
  // From 100 hp, 7 x 1.5 is 10.5, cut to 10, leaving 90; 34 x 3 is 102, leaving -2. INT_MAX x 3
  // does not fit an int, so that row checks that the damage stays a large positive number instead
  // of wrapping into healing.
  for (Case c : {Case{false, 1.0f, 100, 0}, Case{false, 1.0f, 99, 1}, Case{true, 3.0f, 34, -2}, Case{true, 3.0f, 33, 1},
                 Case{false, 1.5f, 7, 90}, Case{true, 3.0f, INT_MAX, INT_MIN}}) {
    SCOPED_TRACE(testing::Message() << (c.head ? "head " : "body ") << c.mult << " x " << c.damage);
    const int deaths = gm->totalDeaths;
    Target t = target();
    HitZone* zone = c.head ? static_cast<HitZone*>(t.head) : t.body;
    zone->DamageMult = c.mult;
    shoot(zone, c.damage);
    const bool killed = c.hpAfter <= 0;
    // The INT_MIN in the last row only marks a kill; the exact hp after such a hit is left open.
    if (c.damage != INT_MAX)
      EXPECT_EQ(t.damage->hp, c.hpAfter);
    else
      EXPECT_LE(t.damage->hp, -100);
    EXPECT_EQ(t.root->activeSelf(), !killed);
    EXPECT_EQ(gm->totalDeaths - deaths, killed ? 1 : 0);
    frame();
  }
}

TEST_F(Hits, EveryHitPaysCashInItsZonesRangeKillingOrNot) {
  Target t = target();
  // Together with the zero multipliers this keeps the target alive through 800 hits, so cash is
  // tested apart from damage.
  t.damage->hp = INT_MAX;
  t.body->DamageMult = 0.0f;
  t.head->DamageMult = 0.0f;
  struct Case {
    HitZone* zone;
    int lo, hi;
  };
  for (Case c : {Case{t.body, 10, 14}, Case{t.head, 20, 29}}) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      const int before = gm->KilledCash;
      shoot(c.zone, 50);
      const int paid = gm->KilledCash - before;
      EXPECT_GE(paid, c.lo);
      EXPECT_LE(paid, c.hi);
      seen.insert(paid);
    }
    // Every amount in the range must turn up: 5 for the body, 10 for the head. If the draws are
    // even, the chance of missing one of ten in 400 is negligible.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1));
  }
  EXPECT_EQ(gm->totalDeaths, 0);

  // The killing hit pays too, and so does one on a target already at 0 hp.
  t.body->DamageMult = 1.0f;
  t.damage->hp = 100;
  int before = gm->KilledCash;
  shoot(t.body, 100);
  EXPECT_GE(gm->KilledCash - before, 10);
  before = gm->KilledCash;
  shoot(t.body, 100);
  EXPECT_GE(gm->KilledCash - before, 10);
  // The second hit took nothing more off and was not counted as another death, though it paid.
  EXPECT_EQ(t.damage->hp, 0);
  EXPECT_EQ(gm->totalDeaths, 1);
}

TEST_F(Hits, AKillPutsTheDeadBodyInTheTargetsPoseAndCleansBothUp) {
  Target t = target();
  SceneObject* neck = t.root->child("Neck");
  shoot(t.body, 100, Vec3(0, 0, 0), Vec3(0, 0, 30));
  EXPECT_FALSE(t.root->activeSelf());
  EXPECT_EQ(gm->totalDeaths, 1);
  // From (0, 0, 0) to (0, 0, 30), not to the stag at (10, 0, 20).
  EXPECT_FLOAT_EQ(t.damage->distancedamage, 30.0f);

  SceneObject* body = engine.find("Dead0");
  ASSERT_NE(body, nullptr);
  // Only the chosen body is spawned. The template of the same name exists, so this also shows that
  // find() does not return templates.
  EXPECT_EQ(engine.find("Dead1"), nullptr);
  EXPECT_EQ(body->transform().position(), t.root->transform().position());
  EXPECT_NEAR(glm::dot(body->transform().rotation(), t.root->transform().rotation()), 1.0f, 1e-5f);
  const auto& bodyNeck = body->child("Neck")->transform();
  EXPECT_NEAR(glm::length(bodyNeck.position() - neck->transform().position()), 0.0f, 1e-4f);
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(bodyNeck.rotation(), neck->transform().rotation())), 1.0f, 1e-5f);
  // No namesake in the target: the template's own pose, under the body.
  EXPECT_EQ(body->child("Tail")->transform().localPosition, Vec3(0, 0, -3));

  engine::WeakRef<SceneObject> bodyRef(body);
  // At 0.1 s a frame the hidden target goes on the tenth frame, 1 s after the kill, and the body
  // on the twentieth, at 2 s.
  for (int i = 0; i < 9; ++i) frame();
  EXPECT_TRUE(t.ref);
  frame();
  EXPECT_FALSE(t.ref);
  EXPECT_TRUE(bodyRef);
  for (int i = 0; i < 9; ++i) frame();
  EXPECT_TRUE(bodyRef);
  frame();
  EXPECT_FALSE(bodyRef);
  EXPECT_EQ(gm->totalDeaths, 1);
  EXPECT_EQ(keeper->kills, 1);
}

TEST_F(Hits, KillsScoreFiveTimesForTheHeadAndOnceForTheBody) {
  struct Case {
    bool head;
    int points;
  };
  // With Score at 7 the head pays 7 x 5 = 35 and the body 7.
  for (Case c : {Case{true, 35}, Case{false, 7}}) {
    SCOPED_TRACE(c.head ? "head" : "body");
    Target t = target();
    t.damage->Score = 7;
    const int score = keeper->score;
    shoot(c.head ? static_cast<HitZone*>(t.head) : t.body, 100, Vec3(0), Vec3(0, 40, 0));
    EXPECT_EQ(keeper->score - score, c.points);
    EXPECT_FLOAT_EQ(keeper->longestShot, 40.0f);
    EXPECT_NE(engine.find(c.head ? "Dead2" : "Dead0"), nullptr);
    frame();
  }
}

TEST_F(Hits, ASuffixWithoutADeadBodyIsFinishedByTheFrameTick) {
  // Only entry 0 exists, so a head kill finds no body under its own suffix.
  Target t = target(1);
  t.damage->Score = 10;
  shoot(t.head, 34);
  // Nothing spawned or counted yet, but the head kill is already scored.
  EXPECT_TRUE(t.root->activeSelf());
  EXPECT_EQ(gm->totalDeaths, 0);
  EXPECT_EQ(keeper->score, 50);
  frame();
  EXPECT_FALSE(t.root->activeSelf());
  EXPECT_NE(engine.find("Dead0"), nullptr);
  EXPECT_EQ(gm->totalDeaths, 1);
  // The frame tick falls back to Dead0 and adds the plain score: 50 + 10 = 60. Scoring ran twice,
  // hence two kills for one death.
  EXPECT_EQ(keeper->score, 60);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(gm->totalDeaths, 1);
  EXPECT_EQ(keeper->kills, 2);
}

TEST_F(Hits, WithNoDeadBodyAtAllTheTargetStaysUncountedAndUnscored) {
  Target t = target(0);
  shoot(t.body, 100);
  EXPECT_EQ(keeper->kills, 1);  // the hit's own AfterDead
  // Three seconds, well past the 1 s after which a normally killed target is removed.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(t.ref);
  EXPECT_TRUE(t.root->activeSelf());
  EXPECT_EQ(gm->totalDeaths, 0);
  EXPECT_EQ(keeper->kills, 1);
  // Still a target: hits keep paying.
  const int before = gm->KilledCash;
  shoot(t.body, 100);
  EXPECT_GE(gm->KilledCash - before, 10);
}

TEST_F(Hits, AZoneWithoutADamageComponentOnlyShowsTheImpact) {
  SceneObject* rock = engine.createObject("Rock");
  rock->addComponent<engine::SphereCollider>();
  auto* zone = rock->addComponent<Hit_Body>();
  zone->impactSound = engine::makeClip("thud");
  engine.runStarts();
  shoot(zone, 100);
  EXPECT_EQ(gm->KilledCash, 0);
  EXPECT_NE(engine.find("Impact Sound"), nullptr);
  EXPECT_EQ(sounds.count("thud"), 1);
}

TEST_F(Hits, AFlyingBulletKillsThroughTheHeadZone) {
  Target t = target(3, Vec3(0, 0, 20));
  const Vec3 headAt = t.head->transform().position();
  SceneObject* o = engine.createObject("Bullet");
  // The bullet flies level at the head's height of 1.5 m, above the body sphere's 1 m top, so only
  // the head can be struck.
  o->transform().setPosition(headAt - Vec3(0, 0, 15));
  auto* bullet = o->addComponent<kit::Bullet>();
  bullet->damage = 34;
  bullet->gravity = 0.0f;
  // At 10 m a frame it would step right over a 0.6 m head, so the hit has to be found along the
  // path between frames.
  bullet->velocity = Vec3(0, 0, 100);
  for (int i = 0; i < 5 && t.root->activeSelf(); ++i) frame();
  EXPECT_FALSE(t.root->activeSelf());
  EXPECT_EQ(gm->totalDeaths, 1);
  EXPECT_GE(gm->KilledCash, 20);
  // 15 m to the head's centre less its 0.3 m radius: the distance ends at the surface.
  EXPECT_NEAR(t.damage->distancedamage, 14.7f, 0.01f);
  EXPECT_NE(engine.find("Dead2"), nullptr);
}

TEST_F(Hits, DeadSoundFollowsTheSwitchWhenItsObjectStarts) {
  for (int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    // Set before the component is added, since the switch is read as the object starts.
    engine.prefs().setInt(wildpath::keys::Sound, sound);
    SceneObject* o = engine.createObject("Carcass");
    auto* source = o->addComponent<engine::AudioSource>();
    source->clip = engine::makeClip("death", 5.0f);
    source->playOnAwake = sound == 0;  // set to play at creation: still silenced
    o->addComponent<wildpath::DeadSoundSet>();
    if (sound == 0) {
      EXPECT_FALSE(source->isPlaying());  // not even until the first frame
    }
    frame();
    EXPECT_EQ(source->isPlaying(), sound == 1);
    engine.destroy(o);
  }
}

// Every hit tells the player what it earned, with a marker on the sight (red for the kill), even
// while the notice is hidden (the HUD gives way to the bullet camera); the animal shows it, and
// only the drawn pose moves.
TEST_F(Hits, AHitShowsItsMarkerCashHeadShotAndDistanceAndTheAnimalReels) {
  auto* label = engine.createObject("HitNotice")->addComponent<engine::Text>();
  auto* notice = label->object().addComponent<wildpath::HitNotice>();
  notice->label = label;
  notice->marker = engine.createObject("HitMarker", &label->object())->addComponent<engine::Image>();
  Target t = target();
  auto* model = t.root->addComponent<engine::ModelRenderer>();
  auto* reaction = t.root->addComponent<wildpath::HitReaction>();
  // The model and the reaction were added after target() had run the starts, so they need their
  // own pass.
  engine.runStarts();
  EXPECT_FALSE(label->enabled());
  const Vec3 at = t.root->transform().position();
  const engine::Quat turned = t.root->transform().rotation();

  int cash = gm->KilledCash;
  // Hidden for the hit alone: the notice must take it in while inactive and show it once active
  // again.
  label->object().setActive(false);
  shoot(t.body, 10, Vec3(0), Vec3(0, 0, 87.4f));
  label->object().setActive(true);
  EXPECT_TRUE(label->enabled());
  EXPECT_TRUE(notice->marker->enabled());
  EXPECT_EQ(notice->marker->color, Vec3(1.0f)) << "a hit that does not kill";
  // The cash is drawn at random, so the expected text is built from what was actually paid.
  EXPECT_EQ(label->text, "+" + std::to_string(gm->KilledCash - cash) + " $   87 m");
  cash = gm->KilledCash;
  shoot(t.head, 10, Vec3(0), Vec3(0, 0, 30.0f));
  EXPECT_EQ(label->text, "HEAD SHOT\n+" + std::to_string(gm->KilledCash - cash) + " $   30 m");

  // A step much shorter than the usual 0.1 s frame, to catch the flinch while it is still strong.
  engine.step(1.0f / 60.0f);
  EXPECT_LT(glm::eulerAngles(model->poseTilt).x, glm::radians(-5.0f));  // flinches back
  float most = 0.0f;
  run(2.0f);
  EXPECT_FALSE(label->enabled());
  // The limp swings from side to side, so its largest roll over 6 s is taken; a single frame could
  // fall near upright.
  for (int f = 0; f < 60; ++f, frame()) most = std::max(most, std::abs(glm::eulerAngles(model->poseTilt).z));
  EXPECT_GT(most, glm::radians(3.0f));  // and limps on while wounded
  EXPECT_TRUE(reaction->wounded());
  EXPECT_EQ(t.root->transform().position(), at);
  EXPECT_EQ(t.root->transform().rotation(), turned);
  EXPECT_FALSE(notice->marker->enabled());

  cash = gm->KilledCash;
  shoot(t.body, 1000, Vec3(0), Vec3(0, 0, 12.0f));
  EXPECT_EQ(label->text, "KILL\n+" + std::to_string(gm->KilledCash - cash) + " $   12 m");
  EXPECT_NE(notice->marker->color, Vec3(1.0f)) << "the kill is marked in another colour";
  EXPECT_EQ(wildpath::HitNotice::textFor(25, true, 40.0f, true), "HEAD SHOT KILL\n+25 $   40 m");
}

}  // namespace
