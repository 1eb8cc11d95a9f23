// The d-pad's and the arrows' focus walking the game's real panels on a 1280 x 720 window.
#include "presentation/ui_focus.h"

#include <gtest/gtest.h>

#include <string>

#include "content/catalog.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "state/prefs_keys.h"

namespace {

using presentation::FocusStep;

// Each test gets its own engine, layout and focus, so no panel, preference or focus carries over
// from one test to the next. The game is registered in SetUp because load can only open scenes the
// engine knows.
class Focus : public ::testing::Test {
 protected:
  void SetUp() override { wildpath::content::registerGame(engine); }
  // Starts the scene and runs one frame, so the layout is ready for the first step. A failed
  // ASSERT here returns from this helper only; the calling test goes on.
  void load(const char* scene) {
    ASSERT_TRUE(engine.loadSceneNow(scene)) << scene;
    engine.runStarts();
    frame();
  }
  // The order matters: the engine step lets panels open or close, the layout is then computed from
  // the result, and the focus is refreshed last against that layout. Refreshing earlier would
  // judge the focus by the previous frame's widgets.
  void frame() {
    engine.step(1.0f / 60.0f);
    layout.compute(engine, 1280, 720);
    focus.refresh(layout);
  }
  engine::SceneObject* at(const std::string& path) { return engine.findPath(path); }
  // Presses the button directly, without the focus or a pointer, then runs a frame so the panel it
  // opened or closed is in the layout before the next step. The object at the path must carry a
  // Button.
  void click(const std::string& path) {
    ASSERT_NE(at(path), nullptr) << path;
    ASSERT_TRUE(at(path)->getComponent<engine::Button>()->click()) << path;
    frame();
  }
  /// Steps the focus and answers the focused control's name ("" for none).
  std::string step(FocusStep s) {
    // The step is taken on the layout of the last frame, so load or click must have run before it.
    focus.step(s, layout);
    frame();
    return focus.focused() ? focus.focused()->name() : "";
  }
  engine::Engine engine;
  presentation::UiLayout layout;
  presentation::UiFocus focus;
};

TEST_F(Focus, TheKeysPanelIsWalkedByWhereItsButtonsSitAndAPressRebinds) {
  load("MainMenuLive");
  click("Canvas/MainMenu/Settings");
  click("Canvas/SettingPanel/Pages/ControlsTab");
  click("Canvas/SettingPanel/Pages/ControlsPage/Keys");
  // The first step only shows the focus, on the control nearest the middle of the screen.
  EXPECT_EQ(step(FocusStep::Down), "Move RightKey");
  EXPECT_TRUE(at("Canvas/KeysPanel/Move RightKey")->getComponent<engine::RectLayout>()->focused);
  // Each entry starts from the control the one before it reached, so the order is part of the
  // test. Down and then Left from Hold BreathKey ends on Move LeftKey, one row below Move
  // ForwardKey where the right column was entered.
  const std::pair<FocusStep, const char*> walk[] = {
      {FocusStep::Up, "Move BackKey"},      {FocusStep::Up, "Move LeftKey"},    {FocusStep::Up, "Move ForwardKey"},
      {FocusStep::Up, "Move ForwardKey"},  // nothing above: it stays
      {FocusStep::Right, "Hold BreathKey"}, {FocusStep::Down, "JumpKey"},       {FocusStep::Left, "Move LeftKey"},
      {FocusStep::Down, "Move BackKey"},    {FocusStep::Down, "Move RightKey"}, {FocusStep::Down, "FireKey"},
      {FocusStep::Down, "ZoomKey"},         {FocusStep::Down, "Reset"},         {FocusStep::Right, "Back"}};
  for (auto [s, name] : walk) EXPECT_EQ(step(s), name);
  EXPECT_FALSE(at("Canvas/KeysPanel/Move RightKey")->getComponent<engine::RectLayout>()->focused)
      << "one ring at a time";
  EXPECT_EQ(step(FocusStep::Up), "ScreenshotKey");
  ASSERT_EQ(step(FocusStep::Left), "ZoomKey");
  // Up from ZoomKey lands on FireKey, the reverse of the Down step in the walk above; the press
  // that follows depends on it.
  step(FocusStep::Up);
  step(FocusStep::Press);
  EXPECT_TRUE(engine.input().capturingKeys()) << "A on Fire's key waits for a key";
  // Back closes the panel: its focus goes with it and comes back near where it was.
  click("Canvas/KeysPanel/Back");
  EXPECT_EQ(focus.focused(), nullptr);
  EXPECT_FALSE(at("Canvas/KeysPanel/FireKey")->getComponent<engine::RectLayout>()->focused);
}

TEST_F(Focus, ASliderTakesLeftAndRightAndWhatAPanelCoversIsNeverFocused) {
  load("MainMenuLive");
  click("Canvas/MainMenu/Settings");
  click("Canvas/SettingPanel/Pages/LookTab");
  auto* slider = at("Canvas/SettingPanel/Pages/LookPage/Sensitivity")->getComponent<engine::Slider>();
  const float before = slider->value;
  std::string name = step(FocusStep::Down);
  // The walk may begin above or below the slider, so it goes down up to eight steps and then up
  // the same number. The bounds end the loops when the slider is never reached, and the ASSERT
  // then fails.
  for (int i = 0; i < 8 && name != "Sensitivity"; ++i) name = step(FocusStep::Down);
  for (int i = 0; i < 8 && name != "Sensitivity"; ++i) name = step(FocusStep::Up);
  ASSERT_EQ(name, "Sensitivity");
  EXPECT_EQ(step(FocusStep::Right), "Sensitivity");
  // One step right moves the value by a twentieth of the slider's range: a range of 2 would move
  // by 0.1. The focus stays on the slider meanwhile.
  EXPECT_NEAR(slider->value, before + (slider->maxValue - slider->minValue) / 20.0f, 1e-4f);
  // Every control walked to is on the settings panel (its tabs, its page, BACK), never the main
  // menu's behind it.
  auto onSettings = [&] {
    // Climbs from the focused control through its parents; with no focus the loop does not run and
    // the answer is false.
    for (engine::SceneObject* o = focus.focused(); o; o = o->parent())
      if (o->name() == "SettingPanel") return true;
    return false;
  };
  for (FocusStep s : {FocusStep::Up, FocusStep::Up, FocusStep::Up, FocusStep::Left, FocusStep::Down, FocusStep::Down,
                      FocusStep::Down, FocusStep::Down, FocusStep::Down, FocusStep::Right}) {
    step(s);
    EXPECT_TRUE(onSettings()) << focus.focused()->name();
  }
}

TEST_F(Focus, InALevelTheTouchControlsAreSkippedAndThePauseMenuIsWalked) {
  // Stored before the load, because load already runs the scene's starts.
  engine.prefs().setInt(wildpath::keys::LevelNumber, 1);
  load("GamePlayAnimals");
  click("Canvas/HUD/Objective/Start");
  EXPECT_EQ(step(FocusStep::Down), "") << "the HUD's buttons in play are for the sticks and keys";
  click("Canvas/HUD/GameUI/PauseButton");
  EXPECT_EQ(step(FocusStep::Down), "MainMenu") << "the walk starts at the control nearest the middle";
  EXPECT_EQ(step(FocusStep::Down), "SaveReplay");
  EXPECT_EQ(step(FocusStep::Up), "MainMenu");
  EXPECT_EQ(step(FocusStep::Up), "Retry");
  EXPECT_EQ(step(FocusStep::Up), "Resume");
  step(FocusStep::Press);
  EXPECT_FALSE(at("Canvas/HUD/PausePanel")->activeSelf()) << "A on RESUME resumes";
}

}  // namespace
