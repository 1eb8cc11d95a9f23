#include "frontend/set_level_objetive.h"

#include <charconv>

#include "state/prefs_keys.h"

namespace wildpath {

namespace {

struct Objective {
  int kills;
  float seconds;
  int headShots;
  int cash;
};

// Display values of the panel only; the mission's real targets come from its own level table.
constexpr Objective kObjectives[12] = {
    {6, 30, 1, 100},   {8, 45, 2, 150},   {10, 75, 2, 200},  {10, 60, 3, 250},
    {12, 90, 3, 300},  {12, 120, 3, 350}, {15, 150, 3, 400}, {15, 150, 3, 450},
    {15, 120, 4, 500}, {11, 60, 5, 550},  {17, 150, 6, 600}, {17, 120, 6, 1000},
};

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
  if (curLevelnum >= 0 && curLevelnum < 12) {
    const Objective& row = kObjectives[curLevelnum];
    totalKillZombies = row.kills;
    gameTime = row.seconds;
    headShot = row.headShots;
    levelCash = row.cash;
  }
  ObjTag = "Clear the area in " + plainDecimal(gameTime) + " Sec";
  setText(ObjTagTxt, ObjTag);
  setText(headShotTxt, std::to_string(headShot));
  setText(LevelCashTxt, std::to_string(levelCash));
  setText(totalKillText, std::to_string(totalKillZombies));
}

}  // namespace wildpath
