/*
 * Both operations look the facade up on every call and keep no pointer, so they also work where no
 * facade exists yet.
 */
#include "ads/demo_test.h"

#include "ads/ads_manager.h"

namespace wildpath {

void demoTest::NativeLarge() { AdsManager::Instance(engine())->nativeadd(); }
void demoTest::NativeSmall() { AdsManager::Instance(engine())->ShownativeaddsmallTopLeft(); }

void demoTest::describe(engine::ClassBuilder<demoTest>& c) {
  c.op("NativeLarge", &demoTest::NativeLarge, "facade nativeadd");
  c.op("NativeSmall", &demoTest::NativeSmall, "facade ShownativeaddsmallTopLeft");
}

}  // namespace wildpath
