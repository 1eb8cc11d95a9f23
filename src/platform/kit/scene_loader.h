// Loads a scene by name behind a loading screen whose progress the renderer draws.
//
// LoadScene shows the loading screen and starts a background load; each frame the progress (0 to
// 1) goes to `loadProgress` and to the progress bar, and the new scene replaces this one when the
// load is done. An unknown name only writes a log line: no loading screen, no load.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/script.h"

namespace kit {

class SceneLoader : public engine::Component {
  WP_COMPONENT(SceneLoader)
 public:
  /// The loading screen shown while loading.
  engine::SceneObject* loadingScreen = nullptr;
  /// The progress bar on it.
  engine::Slider* progressBar = nullptr;
  /// Progress of the load under way, 0 to 1 (0 when none).
  float loadProgress = 0.0f;
  /// Name of the scene being loaded ("" when none).
  std::string loadingScene;

  /// Show the loading screen and load the scene; an unknown name only writes a log line. A
  /// second request while one is under way is ignored.
  void LoadScene(const std::string& name);
  float progress() const;
  bool loading() const { return static_cast<bool>(load_); }

  void update() override;
  static void describe(engine::ClassBuilder<SceneLoader>& c);

 private:
  void showProgress();
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace kit
