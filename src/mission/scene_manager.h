// Dresses the gameplay scene for the chosen level: one of two environment groups, the player on
// that group's start marker, ambient light, sky and, for two levels, an extra terrain.
#pragma once

#include "platform/engine/script.h"

namespace wildpath {

class sceneManager : public engine::Component {
  WP_COMPONENT(sceneManager)
 public:
  /// Environment group of levels 1 to 3.
  engine::SceneObject* LevelOne = nullptr;
  /// Environment group of levels 7 to 9.
  engine::SceneObject* LevelTwo = nullptr;
  engine::SceneObject* PlayerPointOne = nullptr;
  engine::SceneObject* PlayerPointTwo = nullptr;
  /// The object placed on the start marker.
  engine::SceneObject* Player = nullptr;
  /// An effect object that level 9 switches off.
  engine::SceneObject* fx = nullptr;
  engine::SkyMaterial SkyBoxOne;
  engine::SkyMaterial SkyBoxTwo;
  /// Extra terrain of level 2.
  engine::SceneObject* TerrainOne = nullptr;
  /// Extra terrain of level 8.
  engine::SceneObject* TerrainTwo = nullptr;

  void onCreate() override;
  void start() override;

  static void describe(engine::ClassBuilder<sceneManager>& c);
};

}  // namespace wildpath
