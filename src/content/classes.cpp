// Every script class of the game, so tools can reach static fields and classes with no instance.
#include "ads/ad_initialization.h"
#include "ads/ad_show.h"
#include "ads/ads_manager.h"
#include "ads/demo_test.h"
#include "ads/splash_hand_over.h"
#include "audio/captions.h"
#include "audio/engine_sound.h"
#include "audio/music_controller.h"
#include "audio/play_random_sound.h"
#include "audio/sound_controller.h"
#include "audio/sound_fade_manager.h"
#include "content/button_row.h"
#include "content/cash_display.h"
#include "content/hide_under.h"
#include "content/hud_settings.h"
#include "content/hud_view.h"
#include "content/level_content.h"
#include "content/level_marks.h"
#include "content/mode_switch.h"
#include "content/next_arrival.h"
#include "content/scene_start.h"
#include "content/touch_place.h"
#include "content/touch_rows.h"
#include "controls/breath_gauge.h"
#include "controls/fps_input_controller.h"
#include "controls/look_sensitivity.h"
#include "frontend/gun_store_manage.h"
#include "frontend/key_bindings_panel.h"
#include "frontend/level_loading.h"
#include "frontend/menu_controller.h"
#include "frontend/set_level.h"
#include "frontend/set_level_objetive.h"
#include "frontend/store_notice_label.h"
#include "mission/game_manager.h"
#include "mission/hit_notice.h"
#include "mission/intro_demo.h"
#include "mission/scene_manager.h"
#include "mission/texture_manager.h"
#include "mission/ui_controller.h"
#include "platform/kit/action_camera.h"
#include "platform/kit/bullet.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/crowd_herd.h"
#include "platform/kit/fps_controller.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/path_mover.h"
#include "platform/kit/rifle.h"
#include "platform/kit/scene_loader.h"
#include "platform/kit/score_keeper.h"
#include "state/settings_panel.h"
#include "wildlife/damage_manager.h"
#include "wildlife/dead_sound_set.h"
#include "wildlife/drawgismoz.h"
#include "wildlife/enemy.h"
#include "wildlife/hit_body.h"
#include "wildlife/hit_head.h"
#include "wildlife/hit_reaction.h"
#include "wildlife/move_to_point.h"
#include "wildlife/moveto_way_point.h"

namespace wildpath::content {

// Hands the engine's class registry the class object of one component type after another, first
// the game's own scripts and then the kit's components. Nothing is created here: the scene
// builders attach the components themselves with addComponent, and the registry only learns of the
// types. The sole state touched is the registry inside the engine passed in. staticClass() is
// called on the type itself, so a new entry needs both the header that defines the class among the
// includes and its own add line here.
void registerClasses(engine::Engine& engine) {
  // Held by reference, so the add calls below reach the engine's own registry. A plain auto would
  // ask for a copy, and whatever was added to that would be gone when the function returns.
  auto& c = engine.classes();
  // Game scripts.
  c.add(gameManager::staticClass());
  c.add(UIController::staticClass());
  // The spelling follows the class declarations, which mix lower and upper case first letters, so
  // copy a name from its header.
  c.add(sceneManager::staticClass());
  c.add(textureManager::staticClass());
  c.add(IntroDemo::staticClass());
  c.add(MovetoWayPoint::staticClass());
  c.add(Drawgismoz::staticClass());
  c.add(moveToPoint::staticClass());
  c.add(Enemy::staticClass());
  c.add(DamageManager::staticClass());
  c.add(Hit_Body::staticClass());
  c.add(Hit_Head::staticClass());
  c.add(HitReaction::staticClass());
  c.add(HitNotice::staticClass());
  c.add(DeadSoundSet::staticClass());
  c.add(FPSInputController::staticClass());
  c.add(LookSensitivity::staticClass());
  c.add(SettingsPanel::staticClass());
  c.add(KeyBindingsPanel::staticClass());
  c.add(StoreNoticeLabel::staticClass());
  c.add(BreathGauge::staticClass());
  c.add(menuController::staticClass());
  c.add(SetLevelObjetive::staticClass());
  c.add(SetLevel::staticClass());
  c.add(LevelLoading::staticClass());
  c.add(GunStore_manage::staticClass());
  c.add(soundController::staticClass());
  c.add(EngineSound::staticClass());
  c.add(Captions::staticClass());
  c.add(musicController::staticClass());
  c.add(SoundFadeManager::staticClass());
  c.add(playRandomSound::staticClass());
  c.add(AdsManager::staticClass());
  c.add(AdInitialization::staticClass());
  c.add(AdShow::staticClass());
  c.add(demoTest::staticClass());
  c.add(SplashHandOver::staticClass());
  // The gameplay scene attaches this one only to the roots of levels that are not being played,
  // while the played level is filled at once. Whether a scene holds an instance thus depends on
  // the level, but the entry here does not.
  c.add(LevelContent::staticClass());
  c.add(ModeSwitch::staticClass());
  c.add(NextArrival::staticClass());
  // HideUnder is declared in wildpath, not in wildpath::content. The bare name still works because
  // lookup goes outward from this function's namespace, so such classes need no qualifier.
  c.add(HideUnder::staticClass());
  c.add(TouchRows::staticClass());
  c.add(TouchPlace::staticClass());
  c.add(ButtonRow::staticClass());
  c.add(LevelMarks::staticClass());
  c.add(HudView::staticClass());
  c.add(HudSettings::staticClass());
  c.add(CashDisplay::staticClass());
  c.add(SceneStart::staticClass());
  // The kit's components.
  c.add(kit::FPSController::staticClass());
  // The kit's types sit in a nested namespace of their own, which outward lookup does not enter,
  // so these entries need the kit:: prefix.
  c.add(kit::CharacterMotor::staticClass());
  c.add(kit::GunHolder::staticClass());
  c.add(kit::Rifle::staticClass());
  c.add(kit::Bullet::staticClass());
  c.add(kit::ActionCamera::staticClass());
  c.add(kit::ScoreKeeper::staticClass());
  c.add(kit::PathMover::staticClass());
  c.add(kit::SceneLoader::staticClass());
  c.add(kit::CrowdHerd::staticClass());
}

}  // namespace wildpath::content
