// Loads a scene by name behind a loading screen whose progress the renderer draws.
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

  /// Show the loading screen and load the scene; an unknown name only writes a log line.
  void LoadScene(const std::string& name);
  float progress() const;
  bool loading() const { return static_cast<bool>(load_); }

  void update() override;
  static void describe(engine::ClassBuilder<SceneLoader>& c);

 private:
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace kit
