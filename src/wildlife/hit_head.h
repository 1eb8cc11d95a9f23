// The head zone of a target: a bullet striking it does its damage × DamageMult and pays 20 to 29 cash.
#pragma once

#include "wildlife/hit_zone.h"

namespace wildpath {

class Hit_Head : public HitZone {
  WP_COMPONENT(Hit_Head)
 public:
  Hit_Head() : HitZone(2, 3.0f, 20, 29) {}
  static void describe(engine::ClassBuilder<Hit_Head>& c);
};

}  // namespace wildpath
