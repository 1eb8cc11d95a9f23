// Test-scene motion: carries its object round a circle, facing the way it goes.
#pragma once

#include "platform/engine/script.h"

namespace wildpath::content {

class CircleWalker : public engine::Component {
  WP_COMPONENT(CircleWalker)
 public:
  engine::Vec3 center{0.0f};
  float radius = 10.0f;
  /// Radians per second (negative goes the other way).
  float speed = 0.2f;
  float angle = 0.0f;
  /// Height above the terrain (birds fly).
  float height = 0.0f;

  void update() override;
  static void describe(engine::ClassBuilder<CircleWalker>& c) {
    c.field("center", &CircleWalker::center, "middle of the circle");
    c.field("radius", &CircleWalker::radius, "units from the middle");
    c.field("speed", &CircleWalker::speed, "radians per second");
    c.field("angle", &CircleWalker::angle, "where on the circle, radians");
    c.field("height", &CircleWalker::height, "height above the ground");
  }
};

}  // namespace wildpath::content
