/*
 * Runs one background load at a time, with load_ serving as both its handle and the busy flag:
 * LoadScene sets it, and update publishes its progress and releases it when done.
 */
#include "platform/kit/scene_loader.h"

namespace kit {

void SceneLoader::describe(engine::ClassBuilder<SceneLoader>& c) {
  c.field("loadingScreen", &SceneLoader::loadingScreen, "loading screen shown while loading");
  c.field("progressBar", &SceneLoader::progressBar, "progress bar on the loading screen");
  c.field("loadProgress", &SceneLoader::loadProgress, "progress of the load under way, 0 to 1");
  c.field("loadingScene", &SceneLoader::loadingScene, "name of the scene being loaded");
  c.op("LoadScene", &SceneLoader::LoadScene, "load a scene by name behind the loading screen");
}

float SceneLoader::progress() const { return load_ ? load_->progress : 0.0f; }

void SceneLoader::showProgress() {
  loadProgress = progress();
  // Progress is scaled to the bar's own range: 0.5 on a bar from 10 to 20 reads 15.
  if (progressBar)
    progressBar->value = progressBar->minValue + (progressBar->maxValue - progressBar->minValue) * loadProgress;
}

void SceneLoader::LoadScene(const std::string& name) {
  if (load_) return;
  engine::Engine& e = engine();
  // Checked before the screen is shown, so a bad name can't leave it up.
  if (!e.scenes().find(name)) {
    e.log().write("Scene '" + name + "' couldn't be loaded: it is not in the build");
    return;
  }
  if (loadingScreen) loadingScreen->setActive(true);
  load_ = e.loadSceneAsync(name);
  loadingScene = name;
  showProgress();
}

void SceneLoader::update() {
  if (!load_) return;
  // Comes before the reset, after which progress() would return 0.
  showProgress();
  if (load_->done) {
    load_.reset();
  }
}

}  // namespace kit
