// What a hit earned, shown on the HUD for a moment: the cash ("+12 $"), "HEAD SHOT" for a head
// hit, and how far the shot went.
#pragma once

#include <string>

#include "platform/engine/script.h"

namespace wildpath {

class HitNotice : public engine::Component {
  WP_COMPONENT(HitNotice)
 public:
  /// The label that shows the notice; hidden between hits.
  engine::Text* label = nullptr;
  /// Seconds a notice stays up.
  float showSeconds = 1.6f;

  /// A hit paid `cash` from `distance` world units away (a metre each), on the head or not.
  void Show(int cash, bool head, float distance);
  /// The notice's text: "HEAD SHOT" over "+24 $   87 m" for a head hit, the second line alone else.
  static std::string textFor(int cash, bool head, float distance);

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<HitNotice>& c);

 private:
  float left_ = 0.0f;
};

}  // namespace wildpath
