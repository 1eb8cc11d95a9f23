// The settings panels as a player uses them, in the menu and in a level: their pages, and each
// setting's effect from the moment it changes (the sound's gains, the picture, the HUD's hand,
// opacity and palette, the captions).
#include <gtest/gtest.h>

#include <string>

#include "content/hud_settings.h"
#include "controls/fps_input_controller.h"
#include "game_scenes.h"
#include "mission/game_manager.h"
#include "mission/ui_controller.h"
#include "platform/engine/script.h"
#include "state/prefs_keys.h"
#include "state/settings.h"
#include "state/settings_panel.h"

namespace wildpath {
namespace {

// Fixture for tests that change a setting and look for its effect in the scene objects or the
// engine. Some tests move the panel's own controls, while others write the preference directly and
// then step a frame so the screen can follow.
class SettingsScreens : public GameScenes {
 protected:
  // A wrong path is reported with its name, but the test carries on with a null pointer. A missing
  // component gives null with no message of its own. Callers use the result unchecked, so either
  // mistake ends in a null dereference.
  template <class T>
  T* at(const std::string& path) {
    engine::SceneObject* o = engine.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<T>() : nullptr;
  }
  // Preferences written before this call are already in place when the scene loads. GameStart is
  // called directly instead of pressing the objective panel's button.
  void startLevel() {
    engine.prefs().setInt(keys::LevelNumber, 1);
    load("GamePlayAnimals");
    engine.find("GameManager")->getComponent<gameManager>()->GameStart();
    step();
  }
};

TEST_F(SettingsScreens, TheMenusPanelShowsOnePageATimeAndItsSlidersApplyAtOnce) {
  load("MainMenuLive");  // a first start: sound and music on
  at<engine::Button>("Canvas/MainMenu/Settings")->click();
  const std::string pages = "Canvas/SettingPanel/Pages/";
  auto* panel = at<SettingsPanel>("Canvas/SettingPanel/Pages");
  // Every tab is tried against all five pages, so a page left up behind the new one fails as
  // surely as one that doesn't open. Tab and page share an index.
  for (int shown = 0; shown < 5; ++shown) {
    panel->tabs[shown]->click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->pages[i]->activeInHierarchy(), i == shown) << shown << " " << i;
  }
  panel->tabs[2]->click();
  auto* quality = at<engine::Slider>(pages + "GraphicsPage/Quality");
  // A position between steps settles on a whole one: 0.4 is stored as 0, which the engine gets as
  // its quality and the label shows as LOW.
  ASSERT_TRUE(quality->slide(0.4f));
  EXPECT_EQ(engine.prefs().getInt(settings::GraphicsQuality.key), 0);
  EXPECT_EQ(engine.renderSettings().quality, 0);
  EXPECT_EQ(at<engine::Text>(pages + "GraphicsPage/QualityValue")->text, "LOW");
  // The slider counts in percent and the engine in fractions, so 64 becomes 0.64.
  ASSERT_TRUE(at<engine::Slider>(pages + "GraphicsPage/ResolutionScale")->slide(64.0f));
  EXPECT_FLOAT_EQ(engine.renderSettings().resolutionScale, 0.64f);

  panel->tabs[0]->click();
  ASSERT_TRUE(at<engine::Slider>(pages + "SoundPage/MusicVolume")->slide(30.0f));
  EXPECT_FLOAT_EQ(engine.audioGain(engine::AudioGroup::Music), 0.3f);
  // The two groups have separate gains: music drops to 0.3 while effects stay at 1.
  EXPECT_FLOAT_EQ(engine.audioGain(engine::AudioGroup::Effects), 1.0f);
  EXPECT_EQ(at<engine::Text>(pages + "SoundPage/MusicVolumeValue")->text, "30 %");
  // The switch keeps its meaning: off is silent whatever the volume, and on again brings it back.
  auto* music = at<engine::Toggle>(pages + "SoundPage/Music");
  ASSERT_TRUE(music->flip());
  EXPECT_FLOAT_EQ(engine.audioGain(engine::AudioGroup::Music), 0.0f);
  ASSERT_TRUE(music->flip());
  EXPECT_FLOAT_EQ(engine.audioGain(engine::AudioGroup::Music), 0.3f);
  ASSERT_TRUE(at<engine::Toggle>(pages + "SoundPage/Sound")->flip());
  EXPECT_FLOAT_EQ(engine.audioGain(engine::AudioGroup::Effects), 0.0f);
}

TEST_F(SettingsScreens, ThePanelOpensOnTheStoredValues) {
  // These go in before the level loads, so the panel has to read them instead of showing its
  // defaults. The frame cap is stored as a choice, not a rate: choice 0 reads as 30. The opacity
  // is a plain percentage.
  settings::write(engine.prefs(), settings::FrameCap, 0);
  settings::write(engine.prefs(), settings::Vsync, 0);
  settings::write(engine.prefs(), settings::TouchOpacity, 55);
  startLevel();
  engine.find("HUD")->getComponent<UIController>()->Settings();
  const std::string pages = "Canvas/HUD/SensitivityPanel/Pages/";
  EXPECT_FLOAT_EQ(at<engine::Slider>(pages + "GraphicsPage/FrameCap")->value, 0.0f);
  EXPECT_EQ(at<engine::Text>(pages + "GraphicsPage/FrameCapValue")->text, "30");
  EXPECT_FALSE(at<engine::Toggle>(pages + "GraphicsPage/Vsync")->isOn);
  EXPECT_TRUE(at<engine::Toggle>(pages + "GraphicsPage/FullScreen")->isOn == false);
  EXPECT_FLOAT_EQ(at<engine::Slider>(pages + "ControlsPage/TouchOpacity")->value, 55.0f);
  EXPECT_EQ(at<engine::Text>(pages + "ControlsPage/TouchOpacityValue")->text, "55 %");
}

// The HUD follows the player's hand, opacity and palette in the frame after a change.
TEST_F(SettingsScreens, TheHudMirrorsFadesAndRecoloursAtOnce) {
  startLevel();
  const int w = 1920, h = 1080;
  const std::string game = "Canvas/HUD/GameUI/";
  // Works out the rectangle afresh on each call, so the same name can be checked before and after
  // the layout moves.
  auto rectOf = [&](const std::string& name) { return engine::screenRect(*engine.findPath(game + name), w, h); };
  // Comparing the inner edge with the middle, 960, proves that the whole control is in its half,
  // not just its centre.
  EXPECT_LT(rectOf("PauseButton").max.x, w / 2);
  EXPECT_GT(rectOf("HoldBreath").min.x, w / 2);
  auto* kills = at<engine::Text>(game + "Kills");
  EXPECT_EQ(kills->align, engine::Text::Align::Left);
  auto* fire = at<engine::Image>(game + "FireButton");
  auto* start = at<engine::Image>("Canvas/HUD/Objective/Start");
  auto* failed = at<engine::Text>("Canvas/HUD/GameOverPanel/Title");
  // Copies, not references: the components are recoloured below, and the last checks need the
  // values they began with.
  const engine::Vec3 startColour = start->color, failedColour = failed->color, fireColour = fire->color;
  const float fireAlpha = fire->alpha;

  settings::write(engine.prefs(), settings::LeftHanded, 1);
  settings::write(engine.prefs(), settings::TouchOpacity, 40);
  settings::write(engine.prefs(), settings::SafePalette, 1);
  // Writing a setting only stores it here; the HUD picks it up during this frame.
  step();
  EXPECT_GT(rectOf("PauseButton").min.x, w / 2);
  EXPECT_LT(rectOf("HoldBreath").max.x, w / 2);
  EXPECT_LT(rectOf("FireButton").max.x, w / 2);
  EXPECT_EQ(kills->align, engine::Text::Align::Right) << "the count keeps to the edge it hangs from";
  // The opacity multiplies the control's own alpha instead of replacing it, so a faint control
  // stays fainter than a solid one. The label below ends at exactly 0.4.
  EXPECT_FLOAT_EQ(fire->alpha, fireAlpha * 0.4f);
  EXPECT_FLOAT_EQ(at<engine::Text>(game + "FireButton/FireLabel")->alpha, 0.4f);
  EXPECT_EQ(start->color, kSafeBlue);
  EXPECT_EQ(failed->color, kSafeOrange);
  EXPECT_EQ(fire->color, kSafeOrange);

  // Going back must restore the exact first values, so the HUD can't work from what is currently
  // shown: fading an already faded alpha would never return to the original.
  for (const auto& s : {settings::LeftHanded, settings::TouchOpacity, settings::SafePalette})
    settings::write(engine.prefs(), s, s.fallback);
  step();
  EXPECT_LT(rectOf("PauseButton").max.x, w / 2);
  EXPECT_EQ(kills->align, engine::Text::Align::Left);
  EXPECT_FLOAT_EQ(fire->alpha, fireAlpha);
  EXPECT_EQ(start->color, startColour);
  EXPECT_EQ(failed->color, failedColour);
  EXPECT_EQ(fire->color, fireColour);
}

TEST_F(SettingsScreens, ALevelCaptionsItsShotsOnlyWhenCaptionsAreOn) {
  engine.prefs().setInt(keys::Sound, 1);
  startLevel();
  auto* caption = engine.findPath("Canvas/HUD/Caption");
  auto* line = at<engine::Text>("Canvas/HUD/Caption/Line");
  auto* gun = engine.findWithTag("Gun");
  ASSERT_NE(gun, nullptr);
  // Calls the bound operation itself, so no touch or key press is involved.
  auto fire = [&] { engine.find("Player")->getComponent<FPSInputController>()->Shoot(); };
  fire();
  step();
  EXPECT_FALSE(caption->activeInHierarchy()) << "captions are off by default";
  settings::write(engine.prefs(), settings::Captions, 1);
  run(2.0f);
  fire();
  step();
  ASSERT_TRUE(caption->activeInHierarchy());
  EXPECT_NE(line->text.find("[Rifle shot]"), std::string::npos) << line->text;
  EXPECT_FLOAT_EQ(line->alpha, 1.0f);
  // Brackets the fade: partly gone about 2.5 s after the shot, and the whole caption hidden a
  // second later.
  run(2.5f);
  EXPECT_GT(line->alpha, 0.0f);
  EXPECT_LT(line->alpha, 1.0f) << "fading";
  run(1.0f);
  EXPECT_FALSE(caption->activeInHierarchy());
}

// On a phone held sideways (740 x 360 CSS pixels) the largest UI size crowds the settings: the
// tabs stand down the left edge a finger's pitch apart, and go back to their row when the size
// does; the winter hunt's spots, placed by rows and by columns at once, keep both.
TEST_F(SettingsScreens, TheLargestUiSizeOnAPhoneCrowdsTheSettingsAndBackAgain) {
  // In device pixels: 2220 x 1080 at a density of 3 is the 740 x 360 named above.
  engine.input().setScreenSize(2220, 1080);
  engine.input().setDevice(3.0f, true);
  load("MainMenuLive");
  at<engine::Button>("Canvas/MainMenu/Settings")->click();
  step();
  const std::string pages = "Canvas/SettingPanel/Pages/";
  auto* uiSize = at<engine::Slider>(pages + "AccessPage/UiSize");
  auto* look = at<engine::RectLayout>(pages + "LookTab");
  const engine::Vec2 own = look->offset;
  // 44 x 3 x 1.5 is 198 for the touch area, and the gap of 8 makes a pitch of 206.
  const float finger = 44.0f * 3.0f * 1.5f + 8.0f;  // the touch area and the gap, reference pixels
  // Largest first, then smallest, so the second pass checks that the crowded layout is undone.
  for (int size : {3, 0}) {
    at<SettingsPanel>("Canvas/SettingPanel/Pages")->Show(4);
    ASSERT_TRUE(uiSize->slide(static_cast<float>(size)));
    step(2);
    const bool crowded = size == 3;
    EXPECT_EQ(at<engine::RectLayout>("Canvas/SettingPanel")->fill, crowded);
    EXPECT_EQ(at<engine::RectLayout>("Canvas/SettingPanel/Pages")->fill, crowded);
    if (crowded) {
      EXPECT_EQ(look->anchor, engine::Vec2(0.0f, 1.0f));
      // Tab i sits i + 0.5 pitches below the top: the second tab at -309 and the fifth, checked
      // next, at -927.
      EXPECT_FLOAT_EQ(look->offset.y, -finger * 1.5f);
      EXPECT_FLOAT_EQ(at<engine::RectLayout>(pages + "AccessTab")->offset.y, -finger * 4.5f);
    } else {
      EXPECT_EQ(look->offset.x, own.x);
      EXPECT_EQ(look->anchor, engine::Vec2(0.5f, 1.0f));
    }
  }
  // The loop left the size at 0, so the spots are first laid out uncrowded and must move when the
  // size changes below.
  at<engine::Button>("Canvas/SettingPanel/Back")->click();
  at<engine::Button>("Canvas/MainMenu/Play")->click();
  at<engine::Button>("Canvas/LevelSelection/Next")->click();
  at<engine::Button>("Canvas/LevelSelection/ModeCard1/Open")->click();
  step(2);
  // Chosen again (the in-level settings) after the spots were first placed.
  settings::write(engine.prefs(), settings::UiSize, 3);
  // No slider is moved this time, so the stored size has to be applied by hand.
  settings::applyGraphics(engine);
  step(2);
  const std::string winter = "Canvas/LevelSelection/WinterHunt/";
  auto* first = at<engine::RectLayout>(winter + "Spot1");
  auto* below = at<engine::RectLayout>(winter + "Spot7");
  auto* beside = at<engine::RectLayout>(winter + "Spot2");
  // Offsets grow upwards, so the upper spot minus the lower gives a positive row pitch of 206.
  EXPECT_FLOAT_EQ(first->offset.y - below->offset.y, finger);
  // Columns do without the gap of 8, leaving 198, the width of one touch area.
  EXPECT_FLOAT_EQ(beside->offset.x - first->offset.x, finger - 8.0f) << "the columns' touch areas meet";
}

}  // namespace
}  // namespace wildpath
