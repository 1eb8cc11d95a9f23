// The body zone of a target: a bullet striking it does its damage × DamageMult and pays 10 to 14 cash.
#pragma once

#include "wildlife/hit_zone.h"

namespace wildpath {

class Hit_Body : public HitZone {
  WP_COMPONENT(Hit_Body)
 public:
  Hit_Body() : HitZone(0, 1.0f, 10, 14) {}
  static void describe(engine::ClassBuilder<Hit_Body>& c);
};

}  // namespace wildpath
