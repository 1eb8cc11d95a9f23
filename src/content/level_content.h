// A hunting level's contents: terrain, route, animals, birds and props under its root. The chosen
// level is filled when the scene is built; the other nine carry a LevelContent that fills its root
// the first time that root is switched on, so a load pays only for the level being played.
#pragma once

#include <memory>
#include <vector>

#include "content/level_data.h"
#include "platform/engine/script.h"

namespace wildpath::content {

/// Fill a level root; the route's waypoints, in order, go to routeOut.
void fillLevel(engine::Engine& engine, const LevelData& level, engine::SceneObject* root,
               std::vector<engine::SceneObject*>* routeOut);

}  // namespace wildpath::content

namespace wildpath {

class LevelContent : public engine::Component {
  WP_COMPONENT(LevelContent)
 public:
  /// The level this root holds, 1 to 10.
  int level = 0;
  std::shared_ptr<const content::LevelData> data;

  /// Fills the root when it first comes on.
  void onCreate() override;
  bool filled() const { return filled_; }
  static void describe(engine::ClassBuilder<LevelContent>& c);

 private:
  bool filled_ = false;
};

}  // namespace wildpath
