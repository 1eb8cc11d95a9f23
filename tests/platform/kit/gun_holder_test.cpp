/*
 * Checks how the holder picks one rifle from its list, switches to another, and passes fire and
 * zoom on to the one in hand. The choice comes from the "EquipeGun" preference, read when the
 * player is activated, so a test that depends on it sets it before that. The chosen rifle's object
 * is active and the others in the list are switched off. Zooming changes the rifle's state and the
 * field of view of the shared camera, and the scope also decides how far the controller's aim
 * drifts.
 */
#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class GunHolderTest : public KitWorld {
 protected:
  void equip(int n) { engine.prefs().setInt("EquipeGun", n); }
  static bool active(const Rifle* r) { return r->object().activeInHierarchy(); }
};

TEST_F(GunHolderTest, EquipsTheRifleNamedByThePreference) {
  equip(2);
  Player p = makePlayer(3);
  EXPECT_EQ(p.holder->current(), p.rifles[2]);
  EXPECT_EQ(p.holder->currentIndex, 2);
  EXPECT_FALSE(active(p.rifles[0]));
  EXPECT_FALSE(active(p.rifles[1]));
  EXPECT_TRUE(active(p.rifles[2]));
  // Every rifle knows the holder's camera and its unzoomed field of view.
  for (Rifle* r : p.rifles) {
    EXPECT_EQ(r->normalCamera, p.camera);
    EXPECT_EQ(r->normalFOV, 60.0f);
  }
  // The HUD finds the carried rifle by its tag.
  EXPECT_EQ(engine.findWithTag("Gun"), &p.rifles[2]->object());
}

TEST_F(GunHolderTest, EquipIndexOutsideTheListLeavesNoRifleSoFireAndZoomDoNothing) {
  // Three rifles have indices 0 to 2, so 3 and -1 lie just past either end.
  for (int n : {3, -1}) {
    engine.prefs().setInt("EquipeGun", n);
    Player p = makePlayer(3);
    EXPECT_EQ(p.holder->current(), nullptr) << n;
    EXPECT_EQ(p.holder->currentIndex, -1);
    for (Rifle* r : p.rifles) EXPECT_FALSE(active(r));
    step();
    p.holder->Fire();
    p.holder->ZoomToggle();
    p.holder->ZoomLevel(2.0f);
    step();
    for (Rifle* r : p.rifles) {
      EXPECT_EQ(r->magazine, 5);
      EXPECT_FALSE(r->zoomed);
    }
    EXPECT_TRUE(engine.findObjectsOfType<Bullet>().empty());
    EXPECT_EQ(p.camera->fieldOfView, 60.0f);
    // Each round builds its own player, so this one is removed before the next is made.
    engine.destroy(p.object);
    step();
  }
}

TEST_F(GunHolderTest, EmptyListIsFilledWithTheActiveRiflesBelowIt) {
  // Three rifles, the middle one switched off in the scene: the list holds the other two.
  auto* holderObject = engine.createObject("Player");
  // Inactive while it is put together, so the holder looks for rifles and a camera only once they
  // all exist.
  holderObject->setActive(false);
  auto* cam = engine.createObject("Cam", holderObject)->addComponent<engine::Camera>();
  Rifle* a = makeRifle(holderObject, "A");
  Rifle* b = makeRifle(holderObject, "B");
  Rifle* c = makeRifle(engine.createObject("Deep", holderObject), "C");
  b->object().setActive(false);
  auto* holder = holderObject->addComponent<GunHolder>();
  // Index 1 counts in the filtered list {A, C}, so it means C and not B.
  engine.prefs().setInt("EquipeGun", 1);
  holderObject->setActive(true);
  EXPECT_EQ(holder->guns, (std::vector<Rifle*>{a, c}));
  EXPECT_EQ(holder->camera, cam);
  EXPECT_EQ(holder->current(), c);
}

TEST_F(GunHolderTest, DisabledCameraMakesTheSwitchDoNothing) {
  equip(0);
  Player p = makePlayer(2);
  p.camera->setEnabled(false);
  p.holder->SwitchGun(1);
  EXPECT_EQ(p.holder->current(), p.rifles[0]);
  EXPECT_TRUE(active(p.rifles[0]));
  EXPECT_FALSE(active(p.rifles[1]));
  p.camera->setEnabled(true);
  p.holder->SwitchGun(1);
  EXPECT_EQ(p.holder->current(), p.rifles[1]);
  EXPECT_FALSE(active(p.rifles[0]));
}

TEST_F(GunHolderTest, ZoomLevelFollowsTheIntegerPartAndZoomsOutAtZeroOrBelow) {
  Player p = makePlayer(1);
  Rifle* r = p.rifles[0];
  r->zoomFOVs = {30, 20, 10, 5};
  // The cases run in order on one rifle, and zooming out keeps the level: 0.0 leaves the 1 set
  // before it, -1.0 the 3. The test against zero is on the float itself, so 0.5 zooms in at level
  // 0, while 2.7 gives level 2 and zoomFOVs[2] = 10.
  struct Case {
    float v;
    bool zoomed;
    int level;
    float fov;
  } cases[] = {{2.7f, true, 2, 10}, {1.0f, true, 1, 20},   {0.0f, false, 1, 60},
               {3.2f, true, 3, 5},  {-1.0f, false, 3, 60}, {0.5f, true, 0, 30}};
  for (const Case& c : cases) {
    p.holder->ZoomLevel(c.v);
    EXPECT_EQ(r->zoomed, c.zoomed) << c.v;
    EXPECT_EQ(r->zoomLevel, c.level) << c.v;
    EXPECT_EQ(p.camera->fieldOfView, c.fov) << c.v;
  }
}

TEST_F(GunHolderTest, ZoomLevelDoesNothingWhileThePresentLevelLiesOutsideTheList) {
  Player p = makePlayer(1);
  Rifle* r = p.rifles[0];
  r->zoomFOVs = {30, 20};
  // Two entries allow levels 0 and 1, so 2 is one past the end.
  r->zoomLevel = 2;
  p.holder->ZoomLevel(1.0f);
  EXPECT_FALSE(r->zoomed);
  EXPECT_EQ(r->zoomLevel, 2);
  // The toggle still works, and a level past the list shows its last field of view.
  p.holder->ZoomToggle();
  EXPECT_TRUE(r->zoomed);
  EXPECT_EQ(p.camera->fieldOfView, 20.0f);
}

TEST_F(GunHolderTest, ToggleThenLevelOneAlwaysEndsZoomedAtLevelOne) {
  // The zoom area's press: toggle, then level 1, from any state.
  Player p = makePlayer(1);
  Rifle* r = p.rifles[0];
  r->zoomFOVs = {30, 20, 10, 5};
  for (bool zoomed : {true, false}) {
    r->zoomed = zoomed;
    // From zoomed, the toggle zooms out and the level call zooms back in; from unzoomed, the
    // toggle zooms in at level 3 and the call moves to 1. Level 3 has to lie inside the list of
    // four, or ZoomLevel would do nothing.
    r->zoomLevel = 3;
    p.holder->ZoomToggle();
    p.holder->ZoomLevel(1.0f);
    EXPECT_TRUE(r->zoomed);
    EXPECT_EQ(r->zoomLevel, 1);
    EXPECT_EQ(p.camera->fieldOfView, 20.0f);
  }
}

TEST_F(GunHolderTest, TheScopeDriftsMoreForAHeavierRifleAndLessForASteadierOne) {
  Player p = makePlayer(1);
  Rifle* r = p.rifles[0];
  // The sway strength starts at its target, so it stays at full and swayAmount alone scales the
  // drift.
  p.fps->sway = p.fps->swayTarget = 1.0f;
  step();
  EXPECT_EQ(p.fps->swayAmount, 0.0f) << "no sway without the scope";
  p.holder->ZoomToggle();
  auto swayOf = [&](float weight, float stability) {
    r->weight = weight;
    r->stability = stability;
    step();
    return p.fps->swayAmount;
  };
  // Each comparison changes one thing: light and heavy differ in weight, heavy and steady in
  // stability.
  const float light = swayOf(3.0f, 0.5f), heavy = swayOf(6.0f, 0.5f), steady = swayOf(6.0f, 0.95f);
  EXPECT_LT(light, heavy);
  EXPECT_LT(steady, heavy);
  EXPECT_GT(steady, 0.0f) << "even the steadiest rifle drifts a little";
  // The view drifts with the aim, so the reticle in the middle of the view is where shots go.
  const engine::Vec3 before = p.fps->aimDirection();
  stepSeconds(0.5f);
  EXPECT_GT(glm::length(p.fps->aimDirection() - before), 1e-4f);
  EXPECT_NEAR(glm::length(p.fps->aimDirection() - p.camera->transform().forward()), 0.0f, 1e-5f);
  p.holder->ZoomToggle();
  EXPECT_EQ(p.fps->swayAmount, 0.0f);
}

TEST_F(GunHolderTest, FireSendsABulletFromTheEyeAlongTheAim) {
  Player p = makePlayer(1);
  p.fps->yaw = 90.0f;  // facing +x
  step();
  p.holder->Fire();
  auto bullets = engine.findObjectsOfType<Bullet>();
  ASSERT_EQ(bullets.size(), 1u);
  const Bullet* b = bullets[0];
  // No step follows Fire, so the bullet still has its muzzle velocity. Its start is the eye, 1.6
  // above the player.
  EXPECT_NEAR(distance(b->startPoint, engine::Vec3(0, 1.6f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(b->velocity.x, p.rifles[0]->bulletSpeed, 1e-2f);
  EXPECT_NEAR(b->velocity.z, 0.0f, 1e-3f);
  EXPECT_EQ(b->damage, p.rifles[0]->damage);
  EXPECT_EQ(p.rifles[0]->magazine, 4);
}

}  // namespace
}  // namespace kit::test
