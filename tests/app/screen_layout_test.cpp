// Every screen and state a player meets, walked through the driver at five screen sizes (a phone
// in landscape among them), each judged by `ui check`: no text bigger than its box, no two
// controls on top of each other, no control under another widget or an ad banner, nothing off
// screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver.h"

namespace {

// A "# NAME" line names the state that the next `ui check` judges.
const char* const kWalk = R"(load 0
run 1
# interstitial at the first scene
ui check
ads close
run 1.5
# menu
ui check
press Canvas/MainMenu/Settings
run 1
# interstitial over settings
ui check
ads close
run 0.3
# settings
ui check
press Canvas/SettingPanel/Pages/LookTab
# settings: look
ui check
press Canvas/SettingPanel/Pages/GraphicsTab
# settings: graphics
ui check
press Canvas/SettingPanel/Pages/ControlsTab
# settings: controls
ui check
press Canvas/SettingPanel/Pages/AccessTab
# settings: access
ui check
press Canvas/SettingPanel/Back
key Escape down
step 2
key Escape up
# exit dialog
ui check
press Canvas/ExitMenu/ENo
press Canvas/MainMenu/VideoAd
run 0.3
# rewarded video
ui check
ads finish
run 0.5
# menu after the reward
ui check
press Canvas/MainMenu/Play
run 0.3
# selection: hunting card
ui check
press Canvas/LevelSelection/ModeCard0/Open
run 0.3
# hunting levels
ui check
press Canvas/LevelSelection/Next
press Canvas/LevelSelection/ModeCard1/Open
run 0.3
press Canvas/LevelSelection/WinterHunt/Spot3
run 0.3
# winter spots
ui check
press Canvas/LevelSelection/Previous
press Canvas/LevelSelection/Back
run 1
prefs set Cash 1000
press Canvas/MainMenu/Store
run 1
# interstitial over the store
ui check
ads close
run 0.3
# store rifle 0
ui check
press Canvas/Store/Next
# store rifle 1
ui check
press Canvas/Store/Buy
# confirm dialog
ui check
press Canvas/Store/ConfirmBuy/Yes
# rifle 1 bought
ui check
press Canvas/Store/Equip
# rifle 1 equipped
ui check
press Canvas/Store/Next
# store rifle 2
ui check
press Canvas/Store/Buy
# not enough cash
ui check
press Canvas/Store/NECMessage/OK
press Canvas/Store/Next
# store rifle 3
ui check
press Canvas/Store/Next
# store rifle 4
ui check
press Canvas/Store/Next
# store rifle 5
ui check
press Canvas/Store/Back
run 0.3
# menu after the store
ui check
prefs set Level_Comp 4
press Canvas/MainMenu/Play
press Canvas/LevelSelection/ModeCard0/Open
press Canvas/LevelSelection/Levels/Level1
run 0.1
# loading
ui check
run 2
# objective
ui check
press Canvas/HUD/Objective/Start
run 1
# play
ui check
aim Stag
call GunHolder.ZoomToggle
run 0.3
# scope
ui check
call GunHolder.Fire
run 0.1
# bullet camera
ui check
run 3
call UIController.Pause
run 0.2
# video at pause
ui check
ads finish
run 0.3
# pause
ui check
press Canvas/HUD/PausePanel/Resume
run 0.3
call UIController.Settings
run 0.1
# in-level settings
ui check
press Canvas/HUD/SensitivityPanel/Pages/LookTab
# in-level settings: look
ui check
press Canvas/HUD/SensitivityPanel/Pages/GraphicsTab
# in-level settings: graphics
ui check
press Canvas/HUD/SensitivityPanel/Pages/ControlsTab
# in-level settings: controls
ui check
press Canvas/HUD/SensitivityPanel/Pages/AccessTab
# in-level settings: access
ui check
prefs set Left Handed 1
prefs set Touch Controls Size 150
call UIController.OK
run 0.1
# play, left handed with the largest touch controls
ui check
prefs set Left Handed 0
prefs set Touch Controls Size 100
call gameManager.DeathCount 5
run 3
# video at the win
ui check
ads finish
run 0.3
# win
ui check
press Canvas/HUD/MissionCompletePanel/Retry
run 2
press Canvas/HUD/Objective/Start
run 1
set gameManager.gameTime 0.3
run 3
ads finish
run 0.3
# time out
ui check
press Canvas/HUD/GameOverPanel/Retry
run 2
press Canvas/HUD/Objective/Start
run 1
set Rifle.magazine 0
set Rifle.reserve 0
run 3
ads finish
run 0.3
# bullets end
ui check
press Canvas/HUD/GameOverPanel/UpgradeGun
run 1
# store after upgrade gun
ui check
press Canvas/Store/Back
prefs set Level Number 1
load GamePlayAnimals
call gameManager.GameStart
run 1
call gameManager.DeathCount 5
run 3
ads finish
run 0.3
press Canvas/HUD/MissionCompletePanel/Next
run 0.5
# next hunt
ui check
# a level's start clears the flag that Next left for the menu
load GamePlayAnimals
prefs set levelNum 2
load WinterScene
run 1
# winter intro
ui check
run 30
# winter objective
ui check
press Canvas/HUD/Objective/Start
run 1
# winter hunt
ui check
)";

// Feeds the script to a driver one line at a time, once per screen size. Each step depends on the
// ones before it: a press needs the panel that an earlier line opened, and a purchase needs the
// cash set beforehand. A new screen therefore has to go in where the walk can reach it, and must
// leave the game where the next line expects it, with its own "# " line ahead of its check.
TEST(ScreenLayout, EveryScreenIsCleanAtEveryScreenSize) {
  // The first entry spells out std::pair because the bare braces after it give the compiler no
  // type to deduce. The shapes run from 4:3 at 1024x768 to 20:9 at 2400x1080, and 844x390 is the
  // smallest, where text and controls have the least room.
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}, {1024, 768}, {844, 390}}) {
    wildpath::DriveOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    // The size is handed over when the driver is built, so each size gets a driver of its own and
    // walks the script from its first line again.
    wildpath::Driver driver(options);
    std::istringstream walk(kWalk);
    // "start" labels the commands that come before the first "# " line, so a failure there still
    // has a name.
    std::string line, state = "start";
    while (std::getline(walk, line)) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test; "# menu" gives the state "menu". The label stays until the next such line,
      // and a remark in the script replaces it just as a state's name does.
      if (line.rfind("# ", 0) == 0) state = line.substr(2);
      // The "# " lines are sent too, so the driver has to answer them with ok like any command.
      const wildpath::DriverReply reply = driver.execute(line);
      // Put together before the checks so that both can print it, for example "844x390, menu: ui
      // check".
      const std::string where = std::to_string(w) + "x" + std::to_string(h) + ", " + state + ": " + line;
      // Every command must work, so a walk that lost its way fails where it did.
      ASSERT_TRUE(reply.ok) << where << " -> " << reply.text;
      // Only the exact line counts, so a check written with trailing spaces or arguments would run
      // without its findings being judged.
      if (line == "ui check") {
        // The reply is a list of findings and must be empty. A finding does not end the walk, so
        // one run reports the bad screens at all sizes, whereas a failed command above ends the
        // whole test, sizes still to come included.
        EXPECT_EQ(reply.text, "[]") << where;
      }
    }
  }
}

}  // namespace
