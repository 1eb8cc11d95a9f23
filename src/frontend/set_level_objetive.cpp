#include "frontend/set_level_objetive.h"

#include <charconv>

#include "mission/spot_objective.h"
#include "state/prefs_keys.h"

namespace wildpath {

namespace {

// The float's plain decimal text: 30 prints as "30", 42.5 as "42.5", never in exponent form.
std::string plainDecimal(float x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (res.ec != std::errc()) return std::to_string(x);
  return std::string(buf, res.ptr);
}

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
  curLevelnum = levelNumber;
  engine().prefs().setInt(keys::LevelNum, levelNumber);
}

void SetLevelObjetive::SetObjective() {
  if (const SpotObjective* row = spotObjective(curLevelnum)) {
    totalKillZombies = row->kills;
    gameTime = row->seconds;
    headShot = row->headShots;
    levelCash = row->cash;
  }
  ObjTag = "Clear the area in " + plainDecimal(gameTime) + " Sec";
  setText(ObjTagTxt, ObjTag);
  setText(headShotTxt, std::to_string(headShot));
  setText(LevelCashTxt, std::to_string(levelCash));
  setText(totalKillText, std::to_string(totalKillZombies));
}

}  // namespace wildpath
