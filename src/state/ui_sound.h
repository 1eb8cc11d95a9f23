// The feedback sound of a menu control: every screen plays its click or swipe the same way.
#pragma once

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "state/switches.h"

namespace wildpath {

// The holder only carries the clip; it is played once on the caller's own source, so one source
// per screen serves every control, and only while "Sound" is on.
inline void playUiSound(const engine::Component& self, const engine::AudioSource* holder) {
  if (!soundOn(self.engine().prefs()) || !holder) return;
  if (auto* own = self.getComponent<engine::AudioSource>()) own->playOneShot(holder->clip);
}

}  // namespace wildpath
