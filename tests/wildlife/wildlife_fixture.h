// A small headless world for the wildlife tests: an engine stepped at a fixed frame time, a flat
// terrain, and the player.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "state/prefs_keys.h"

namespace wildlife_test {

/// Records every play() of every audio source (a source restarted at time 0).
class PlayLog : public engine::AudioBackend {
 public:
  void sourceChanged(const engine::AudioSource& s) override {
    if (s.isPlaying() && s.time() == 0.0f) plays.push_back(s.clipName());
  }
  int count(const std::string& clip) const {
    int n = 0;
    for (const auto& p : plays) n += p == clip;
    return n;
  }
  std::vector<std::string> plays;
};

class World : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;

  World() {
    engine.setAudioBackend(&sounds);
    engine.prefs().setInt(wildpath::keys::Sound, 1);
    ground = engine.createObject("Terrain");
    terrain = ground->addComponent<engine::Terrain>();
    terrain->generate(2, engine::Vec2(1000.0f, 1000.0f), [](float, float) { return 0.0f; });
    ground->transform().setPosition(engine::Vec3(-500.0f, 0.0f, -500.0f));
    player = engine.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition(engine::Vec3(0.0f, 0.0f, 400.0f));
  }
  ~World() override { engine.setAudioBackend(nullptr); }

  engine::SceneObject* point(engine::Vec3 p, const std::string& name = "Point") {
    auto* o = engine.createObject(name);
    o->transform().setPosition(p);
    return o;
  }
  /// Run frames until scaled time has advanced by `seconds`.
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
  void frame() { engine.step(kDt); }

  PlayLog sounds;
  engine::Engine engine;
  engine::SceneObject* ground = nullptr;
  engine::Terrain* terrain = nullptr;
  engine::SceneObject* player = nullptr;
};

}  // namespace wildlife_test
