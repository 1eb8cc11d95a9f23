// The level placer: activates the level root of the entry stored under "levelNum" and moves the
// player to that entry's start marker. A scene binding invokes it; nothing in the code does.
#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class SetLevel : public engine::Component {
  WP_COMPONENT(SetLevel)
 public:
  /// One level root per entry, indexed by "levelNum".
  std::vector<engine::SceneObject*> Levels;
  /// One start marker per entry, same indexing.
  std::vector<engine::SceneObject*> PlayerPosition;
  /// The player, moved to the start marker.
  engine::SceneObject* Player = nullptr;
  /// "levelNum" as read when the scene starts.
  int cur_level = 0;

  void start() override;
  /// Activate the stored entry's level and place the player there; logs "Level Number<n>".
  void SetLevels();

  static void describe(engine::ClassBuilder<SetLevel>& c) {
    c.field("Levels", &SetLevel::Levels, "level root per entry");
    c.field("PlayerPosition", &SetLevel::PlayerPosition, "player start marker per entry");
    c.field("Player", &SetLevel::Player, "the player object");
    c.field("cur_level", &SetLevel::cur_level, "levelNum read at start");
    c.op("SetLevels", &SetLevel::SetLevels, "activate the stored level and place the player");
  }
};

}  // namespace wildpath
