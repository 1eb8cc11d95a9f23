/*
 * Keeps the objective panel in step with the chosen entry: BtnLevelSelection records the index,
 * and SetObjective, run from update, looks up its row and rebuilds the labels.
 */
#include "frontend/set_level_objetive.h"

#include "mission/spot_objective.h"
#include "platform/engine/number_text.h"
#include "state/prefs_keys.h"

namespace wildpath {

namespace {

void setText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void SetLevelObjetive::start() {
  ObjTag = " ";
  setText(ObjTagTxt, " ");
  setText(headShotTxt, " ");
  setText(LevelCashTxt, " ");
  setText(totalKillText, " ");
  auto& prefs = engine().prefs();
  if (prefs.getInt(keys::LevelNum) == 0) prefs.setInt(keys::LevelNum, 0);
}

void SetLevelObjetive::BtnLevelSelection(int levelNumber) {
  // SetObjective reads this copy, not the stored key, so both are written together.
  curLevelnum = levelNumber;
  engine().prefs().setInt(keys::LevelNum, levelNumber);
}

void SetLevelObjetive::SetObjective() {
  // An index without a row gives null; the values shown last then stay and the labels are rebuilt
  // from them.
  if (const SpotObjective* row = spotObjective(curLevelnum)) {
    totalKillZombies = row->kills;
    gameTime = row->seconds;
    headShot = row->headShots;
    levelCash = row->cash;
  }
  // 30 reads "30", 42.5 "42.5": never in exponent form.
  ObjTag = "Clear the area in " + engine::fixedText(gameTime) + " Sec";
  setText(ObjTagTxt, ObjTag);
  setText(headShotTxt, std::to_string(headShot));
  setText(LevelCashTxt, std::to_string(levelCash));
  setText(totalKillText, std::to_string(totalKillZombies));
}

}  // namespace wildpath
