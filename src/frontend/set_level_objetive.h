// The level-objective panel of the selection screen: shows the objective sentence, the kills, the
// head shots and the cash of the entry being looked at (display values of this panel alone), and
// records the chosen 0-based entry under "levelNum".
#pragma once

#include <string>

#include "platform/engine/script.h"

namespace wildpath {

class SetLevelObjetive : public engine::Component {
  WP_COMPONENT(SetLevelObjetive)
 public:
  /// The objective sentence last built.
  std::string ObjTag;
  /// Head-shot count of the shown level.
  int headShot = 0;
  /// Cash of the shown level.
  int levelCash = 0;
  /// Kills required in the shown level.
  int totalKillZombies = 0;
  /// Seconds allowed in the shown level.
  float gameTime = 0.0f;
  engine::Text* headShotTxt = nullptr;
  engine::Text* LevelCashTxt = nullptr;
  engine::Text* ObjTagTxt = nullptr;
  engine::Text* totalKillText = nullptr;

  /// Blank labels; "levelNum" written as 0 when it reads 0.
  void start() override;
  /// Refreshes the panel every frame.
  void update() override { SetObjective(); }

  /// Choose the entry to show (0-based) and store it under "levelNum".
  void BtnLevelSelection(int levelNumber);
  /// Copy the shown entry's row (when it is one of the twelve) and rebuild the four labels.
  void SetObjective();

  static void describe(engine::ClassBuilder<SetLevelObjetive>& c) {
    c.field("ObjTag", &SetLevelObjetive::ObjTag, "objective sentence last built");
    c.field("headShot", &SetLevelObjetive::headShot, "head-shot count of the shown level");
    c.field("levelCash", &SetLevelObjetive::levelCash, "cash of the shown level");
    c.field("totalKillZombies", &SetLevelObjetive::totalKillZombies, "kills required in the shown level");
    c.field("gameTime", &SetLevelObjetive::gameTime, "seconds allowed in the shown level");
    c.field("headShotTxt", &SetLevelObjetive::headShotTxt, "label showing headShot");
    c.field("LevelCashTxt", &SetLevelObjetive::LevelCashTxt, "label showing levelCash");
    c.field("ObjTagTxt", &SetLevelObjetive::ObjTagTxt, "label showing ObjTag");
    c.field("totalKillText", &SetLevelObjetive::totalKillText, "label showing totalKillZombies");
    c.op("BtnLevelSelection", &SetLevelObjetive::BtnLevelSelection, "show and store a 0-based level entry");
    c.op("SetObjective", &SetLevelObjetive::SetObjective, "refresh the panel");
  }

 private:
  int curLevelnum = 0;
};

}  // namespace wildpath
