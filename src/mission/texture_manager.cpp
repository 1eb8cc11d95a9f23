/*
 * Plays a timed introduction and then loads the next scene, unless the saved GameStart value is
 * already nonzero. onCreate starts the sequence; the end of its wait and a tap seen by update both
 * lead to Skip, which saves the completion and begins the load. running_ is true only between
 * those two points, so update does nothing outside them.
 */
#include "mission/texture_manager.h"

#include "state/prefs_keys.h"

namespace wildpath {

namespace {

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void textureManager::onCreate() {
  auto& prefs = engine().prefs();
  if (prefs.getInt(keys::GameStart) != 0) return;
  running_ = true;
  // Read before the key is written below, so the first showing cannot be skipped and a later one
  // can.
  skippable_ = prefs.getInt(keys::IntroSeen) != 0;
  if (!skippable_) prefs.setInt(keys::IntroSeen, 1);
  startSequence(engine::Sequence()
                    .then([this] {
                      setActive(RotationTexture, true);
                      setActive(MovementTexture, true);
                      setActive(Demo, true);
                      setActive(GameUI, false);
                      setActive(MapCamera, false);
                    })
                    .wait(25.0f)
                    .then([this] { Skip(); }));
}

void textureManager::Skip() {
  // A tap does not cancel the sequence, so its wait can still end while the scene loads; this test
  // makes that second call do nothing.
  if (!running_) return;
  running_ = false;
  // Marked done only here: leaving during the 25 s shows the introduction again.
  setActive(Wait, true);
  engine().prefs().setInt(keys::GameStart, 1);
  engine().loadSceneAsync("WinterScene");
}

void textureManager::update() {
  if (!running_ || !skippable_) return;
  const engine::Input& in = engine().input();
  bool tapped = in.getKey(engine::Key::Escape);
  for (const engine::Touch& t : in.touches()) tapped = tapped || t.phase == engine::TouchPhase::Began;
  if (tapped) Skip();
}

void textureManager::describe(engine::ClassBuilder<textureManager>& c) {
  c.field("RotationTexture", &textureManager::RotationTexture, "picture explaining how to turn the view");
  c.field("MovementTexture", &textureManager::MovementTexture, "picture explaining how to move");
  c.field("GameUI", &textureManager::GameUI, "the HUD of this scene");
  c.field("MapCamera", &textureManager::MapCamera, "the map camera");
  c.field("Demo", &textureManager::Demo, "the demonstration");
  c.field("Wait", &textureManager::Wait, "a please-wait notice");
  c.op("Skip", &textureManager::Skip, "end the introduction now, as its 25 s would");
}

}  // namespace wildpath
