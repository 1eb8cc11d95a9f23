// What a hit earned, shown on the HUD for a moment: a marker on the sight (red for a kill), the
// cash ("+12 $"), "HEAD SHOT" or "KILL" for a head hit or a killing one, and how far the shot went.
#pragma once

#include <string>

#include "platform/engine/script.h"

namespace wildpath {

class HitNotice : public engine::Component {
  WP_COMPONENT(HitNotice)
 public:
  /// The label that shows the notice; hidden between hits.
  engine::Text* label = nullptr;
  /// The marker on the sight; hidden between hits.
  engine::Image* marker = nullptr;
  /// Seconds a notice stays up.
  float showSeconds = 1.6f;
  /// Seconds the marker stays up.
  float markerSeconds = 0.45f;

  /// A hit paid `cash` from `distance` world units away (a metre each), on the head or not, and
  /// killed its target or not.
  void Show(int cash, bool head, float distance, bool kill = false);
  /// The notice's text: "HEAD SHOT" (or "KILL", or both) over "+24 $   87 m"; the second line
  /// alone for a body hit that did not kill.
  static std::string textFor(int cash, bool head, float distance, bool kill = false);

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<HitNotice>& c);

 private:
  float left_ = 0.0f;
  float markerLeft_ = 0.0f;
};

}  // namespace wildpath
