/*
 * Every update sets the active state of each direct child afresh, from the bullet camera and the
 * rifle's zoom, so a state other code gives such a child lasts only until the next update.
 */
#include "content/hud_view.h"

#include "platform/kit/action_camera.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"

namespace wildpath {

void HudView::describe(engine::ClassBuilder<HudView>& c) {
  c.field("actionCamera", &HudView::actionCamera, "the camera that follows bullets");
  c.field("holder", &HudView::holder, "the player's rifles");
  c.field("crosshair", &HudView::crosshair, "the HUD's crosshair");
  c.field("notice", &HudView::notice, "what a hit earned, up in the bullet view too");
}

void HudView::update() {
  // A null actionCamera or holder counts as no bullet view or no scope, so nothing is hidden on
  // its account.
  const bool bulletView = actionCamera && actionCamera->following();
  const kit::Rifle* rifle = holder ? holder->current() : nullptr;
  const bool scope = rifle && rifle->zoomed;
  for (engine::SceneObject* child : object().children())
    child->setActive(child == notice || (!bulletView && !(child == crosshair && scope)));
}

}  // namespace wildpath
