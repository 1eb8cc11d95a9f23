#include "app/phone_senses.h"

#include <algorithm>

#include "content/player_calls.h"
#include "controls/fps_input_controller.h"
#include "platform/kit/effect_events.h"
#include "state/settings.h"

namespace wildpath {

void PhoneSenses::feed(const CallOnPlayer& call) {
  const bool on = settings::read(engine_.prefs(), engine_.log(), settings::GyroAim) != 0;
  window_.wantTurn(on);
  const glm::vec2 turn = window_.takeTurn();
  if (!on || turn == glm::vec2(0.0f)) return;
  // The controls decide whether it applies now (in the scope, or always) and how far it turns;
  // a turn that would not reach the view is not passed on (nor kept with the hunt).
  engine::SceneObject* player = engine_.find("Player");
  auto* controls = player ? player->getComponent<FPSInputController>() : nullptr;
  if (!controls || !controls->gyroApplies()) return;
  if (turn.x != 0.0f) call(std::string(content::kGyroYaw), engine::Value(turn.x));
  if (turn.y != 0.0f) call(std::string(content::kGyroPitch), engine::Value(turn.y));
}

void PhoneSenses::feel() {
  const auto& events = engine_.service<kit::EffectEvents>();
  if (events.last() == seen_) return;
  int buzz = 0;
  for (const kit::EffectEvent& e : events.since(seen_)) {
    if (e.kind == kit::EffectKind::Shot) buzz = std::max(buzz, kShotBuzz);
    if (e.kind == kit::EffectKind::Blood) buzz = std::max(buzz, kHitBuzz);
  }
  seen_ = events.last();
  if (buzz > 0 && settings::read(engine_.prefs(), engine_.log(), settings::Vibration) != 0) window_.vibrate(buzz);
}

}  // namespace wildpath
