/*
 * Runs the loader inside a small menu scene built in code, where the loading screen and its bar
 * hang beneath the loader's own object. Setup loads that scene and steps once; the tests then call
 * LoadScene and step the engine by hand, reading the loader's flags, the bar and the active scene
 * between steps.
 */
#include "platform/kit/scene_loader.h"

#include "platform/kit/kit_fixture.h"

namespace kit::test {
namespace {

class SceneLoaderTest : public KitWorld {
 protected:
  void SetUp() override {
    engine.scenes().add("Menu", 0, [this](engine::Engine& e) {
      auto* o = e.createObject("SceneLoader 1");
      loader = o->addComponent<SceneLoader>();
      loader->loadingScreen = e.createObject("Loading", o);
      loader->loadingScreen->setActive(false);
      loader->progressBar = e.createObject("Bar", loader->loadingScreen)->addComponent<engine::Slider>();
    });
    engine.scenes().add("GamePlayAnimals", 1, [](engine::Engine& e) { e.createObject("GameManager"); });
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    step();
  }
  SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, ShowsTheLoadingScreenWithItsProgressThenSwitchesScene) {
  loader->LoadScene("GamePlayAnimals");
  EXPECT_TRUE(loader->loadingScreen->activeSelf());
  EXPECT_TRUE(loader->loading());
  std::vector<float> seen;
  // Ten steps bound a load that never ends, and the name check stops the loop before the Menu
  // scene's loader is read after the switch.
  for (int i = 0; i < 10 && engine.activeSceneName() == "Menu"; ++i) {
    seen.push_back(loader->loadProgress);
    EXPECT_EQ(loader->progressBar->value, loader->loadProgress);
    step();
  }
  EXPECT_EQ(engine.activeSceneName(), "GamePlayAnimals");
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 0.0f);
}

TEST_F(SceneLoaderTest, UnknownNameOnlyWritesALogLine) {
  // Drops what setup logged, so that the single line counted below comes from LoadScene.
  engine.log().clear();
  loader->LoadScene("NoSuchScene");
  EXPECT_FALSE(loader->loadingScreen->activeSelf());
  EXPECT_FALSE(loader->loading());
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_NE(engine.log().lines()[0].find("NoSuchScene"), std::string::npos);
  step(10);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
}  // namespace kit::test
