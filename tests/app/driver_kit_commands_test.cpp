/*
 * Exercises the aim, hold and drag commands on a small hand-built scene, checking both the answer
 * line and what happened in the engine. SetUp builds the scene in the driver's own engine and
 * steps one frame; a test then sends text through run and reads the view, the rifle's shot count
 * or the zones' hit counters directly. The pointers kept in the fixture refer to objects of that
 * engine, so they must not be used once the driver is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "controls/fps_input_controller.h"
#include "platform/engine/script.h"
#include "platform/kit/bullet.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/hit_receiver.h"
#include "platform/kit/rifle.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using wildpath::Driver;

// Stand-ins for the game's hit zones: the driver tells them apart by class name alone.
class Hit_Head : public kit::HitReceiver {
  WP_COMPONENT(Hit_Head)
 public:
  int hits = 0;
  void OnHit(const engine::RaycastHit&, kit::Bullet&) override { ++hits; }
};
class Hit_Body : public kit::HitReceiver {
  WP_COMPONENT(Hit_Body)
 public:
  int hits = 0;
  void OnHit(const engine::RaycastHit&, kit::Bullet&) override { ++hits; }
};

// The player on a turned vehicle, its touch controls and one rifle; two stags tagged "Stag".
class DriverKitTest : public ::testing::Test {
 protected:
  DriverKitTest() : driver(options()) {}
  static wildpath::DriveOptions options() {
    wildpath::DriveOptions o;
    o.registerContent = false;
    return o;
  }
  void SetUp() override {
    engine::Engine& e = driver.engine();
    auto* pickup = e.createObject("Pickup");
    // With the vehicle turned by 40 degrees, the player's local directions differ from the
    // world's, so an aim that mixed the two would miss.
    pickup->transform().localRotation = engine::yawPitch(40.0f, 0.0f);
    player = e.createObject("Player", pickup);
    // Kept inactive until the camera, rifle and controls are all attached, so no script on it runs
    // half assembled.
    player->setActive(false);
    player->transform().localPosition = {0, 1, 0};
    auto* cam = e.createObject("MainCamera", player);
    cam->transform().localPosition = {0, 1.6f, 0};
    cam->addComponent<engine::Camera>();
    fps = player->addComponent<kit::FPSController>();
    fps->cameraObject = cam;
    auto* gun = e.createObject("Rifle", cam);
    gun->setTag("Gun");
    rifle = gun->addComponent<kit::Rifle>();
    // The near stag's head is about 95.6 from the eye: at 300 per second the flight takes about
    // 0.32 s, and 9.81 taken as an acceleration drops the bullet by about 0.5, more than the
    // head's radius of 0.2.
    rifle->bulletSpeed = 300.0f;
    rifle->bulletGravity = 9.81f;
    rifle->boltTime = 0.0f;
    rifle->fireRate = 0.2f;
    player->addComponent<kit::GunHolder>();
    player->addComponent<wildpath::FPSInputController>();
    player->setActive(true);
    nearStag = stag("Stag 1", {-30, 0, 90});
    stag("Stag 2", {60, 0, 150});
    run("step");
  }
  // A stag: body and head spheres, each with its zone.
  SceneObject* stag(const std::string& name, Vec3 at) {
    engine::Engine& e = driver.engine();
    auto* root = e.createObject(name);
    root->setTag("Stag");
    root->transform().localPosition = at;
    auto* body = e.createObject("Body", root);
    body->transform().localPosition = {0, 1.0f, 0};
    body->addComponent<engine::SphereCollider>()->radius = 0.6f;
    body->addComponent<Hit_Body>();
    auto* head = e.createObject("Head", root);
    head->transform().localPosition = {0, 2.0f, 0.8f};
    head->addComponent<engine::SphereCollider>()->radius = 0.2f;
    head->addComponent<Hit_Head>();
    return root;
  }
  std::string run(const std::string& line) { return driver.execute(line).line(); }
  template <class Zone>
  int hitsOn(SceneObject* root, const char* part) {
    return root->child(part)->getComponent<Zone>()->hits;
  }

  Driver driver;
  SceneObject* player = nullptr;
  SceneObject* nearStag = nullptr;
  kit::FPSController* fps = nullptr;
  kit::Rifle* rifle = nullptr;
};

TEST_F(DriverKitTest, AimTurnsTheViewOntoTheNearestTargetsZoneAndTheShotLandsThere) {
  for (const char* part : {"head", "body"}) {
    const std::string reply = run(std::string("aim Stag ") + part);
    const Vec3 zone = nearStag->child(part[0] == 'h' ? "Head" : "Body")->transform().position();
    const float expected = engine::distance(fps->eyePosition(), zone);
    ASSERT_EQ(reply.rfind("ok ", 0), 0u) << reply;
    EXPECT_NEAR(std::stof(reply.substr(3)), expected, 1e-2f);
    EXPECT_EQ(run("call GunHolder.Fire"), "ok");
    // One second at 60 frames per second lets the bullet land and the 0.2 s between shots pass
    // before the next part.
    run("step 60");
  }
  EXPECT_EQ(hitsOn<Hit_Head>(nearStag, "Head"), 1);
  EXPECT_EQ(hitsOn<Hit_Body>(nearStag, "Body"), 1);
}

TEST_F(DriverKitTest, AimTakesAnObjectPathAndRefusesWhatItCannotAimAt) {
  // The path holds a space, so it must be read whole and not as the tag Stag plus a zone word.
  EXPECT_EQ(run("aim Stag 2/Head").rfind("ok ", 0), 0u);
  const Vec3 want =
      glm::normalize(driver.engine().findPath("Stag 2/Head")->transform().position() - fps->eyePosition());
  // A cosine of 0.9999 allows about 0.8 degrees off the straight line.
  EXPECT_GT(glm::dot(fps->aimDirection(), want), 0.9999f);
  EXPECT_EQ(run("aim Wolf").rfind("err ", 0), 0u);
  EXPECT_EQ(run("aim Stag tail").rfind("err ", 0), 0u);  // read as the path "Stag tail"
  EXPECT_EQ(run("aim").rfind("err ", 0), 0u);
  EXPECT_EQ(run("aim Stag 2/Body head").rfind("err ", 0), 0u);  // no head zone on or below the body
}

TEST_F(DriverKitTest, HoldRestsAFingerForTheFramesThenLiftsIt) {
  // In the fire area for one second: one shot each 0.2 s.
  const std::string reply = run("hold 1800 1000 58");
  EXPECT_EQ(reply, "ok " + std::to_string(driver.engine().time().frameCount));
  // 58 frames last about 0.97 s: shots fall at about 0, 0.2, 0.4, 0.6 and 0.8 s, and a sixth would
  // be due only at 1.0 s.
  EXPECT_EQ(rifle->shotsFired(), 5);
  EXPECT_EQ(driver.engine().input().touchCount(), 1);  // the last frame saw the finger lift
  EXPECT_EQ(driver.engine().input().touches()[0].phase, engine::TouchPhase::Ended);
  EXPECT_EQ(run("hold 1800 1000"), "err usage: hold X Y FRAMES (FRAMES from 0 to 100000)");
}

TEST_F(DriverKitTest, DragAcrossTheAimAreaTurnsTheView) {
  const float yaw = fps->yaw, pitch = fps->pitch;
  // Finger 3 goes from (700, 500) to (1100, 400) in 20 frames; y counts upward, so the drop to 400
  // is a move down the screen.
  EXPECT_EQ(run("drag 3 700 500 1100 400 20").rfind("ok ", 0), 0u);
  EXPECT_GT(fps->yaw, yaw + 1.0f);      // right
  EXPECT_GT(fps->pitch, pitch + 0.1f);  // the finger went down the screen: the view pitches down
  // A drag needs at least one frame, unlike hold, whose usage allows 0.
  EXPECT_EQ(run("drag 3 700 500 1100 400 0").rfind("err ", 0), 0u);
}

}  // namespace
