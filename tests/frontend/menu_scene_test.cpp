// The menu scene on a fresh install, step for step as the driver plays it.
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"
#include "platform/kit/video_ads.h"
#include "state/prefs_keys.h"

namespace {

using wptest::MenuFixture;
namespace keys = wildpath::keys;

TEST_F(MenuFixture, FreshInstallStoreAndRewardedVideo) {
  load();
  EXPECT_EQ(pref(keys::Cash), 500);
  const engine::FieldInfo* cashText = scene.menu->classInfo().findField("CashText");
  ASSERT_NE(cashText, nullptr);
  engine::Value label = cashText->get(scene.menu);
  ASSERT_EQ(label.kind, engine::Value::Kind::Component);
  EXPECT_EQ(static_cast<engine::Text*>(label.component)->text, "500");

  ASSERT_TRUE(engine::callOperation(*scene.menu, "ShopStore"));
  EXPECT_TRUE(scene.store.panel->activeInHierarchy());
  EXPECT_EQ(pref(keys::buyGun(0)), 1);
  EXPECT_TRUE(scene.store.equipped->activeSelf());
  EXPECT_FALSE(scene.store.equip->activeSelf());
  EXPECT_FALSE(scene.store.buy->activeSelf());
  EXPECT_EQ(scene.store.cash->text, "500");

  // The menu's start brought up the video service; its first video takes a moment to arrive.
  auto& videos = e.service<kit::VideoAds>();
  run(1.0f);
  ASSERT_TRUE(engine::callOperation(*scene.menu, "BtnVideoClick"));
  EXPECT_EQ(videos.showingPlacement(), "rewardedVideo");
  EXPECT_TRUE(videos.showingRewarded());
  videos.finish();
  run(0.1f);
  EXPECT_EQ(pref(keys::Cash), 750);
  EXPECT_EQ(scene.cash->text, "750");
  EXPECT_FALSE(scene.videoButton->activeSelf());
}

}  // namespace
