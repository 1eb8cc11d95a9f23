// The game's real scenes on a fresh engine, stepped at a fixed 1/60 s: the fixture the content
// tests share. Each test has its own engine, so nothing carries over from the one before.
#pragma once

#include <gtest/gtest.h>

#include "content/catalog.h"
#include "platform/engine/engine.h"

namespace wildpath {

class GameScenes : public ::testing::Test {
 protected:
  void SetUp() override { content::registerGame(engine); }
  /// Load a scene as the driver's `load` does: creation, then every start step.
  void load(const char* scene) {
    ASSERT_TRUE(engine.loadSceneNow(scene)) << scene;
    engine.runStarts();
  }
  /// Whole frames for `seconds` of game time.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.step(dt);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  const float dt = 1.0f / 60.0f;
  engine::Engine engine;
};

}  // namespace wildpath
