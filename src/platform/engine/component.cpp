/*
 * Reaches the engine through the component's object, turns changes of the enabled flag into hooks,
 * moves the component in and out of the frame's ticking list, and hands sequences and repeating
 * calls to the engine with the component as owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/component_store.h"
#include "platform/engine/engine.h"

namespace engine {

Engine& Component::engine() const { return object_->engine(); }

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is already stored, so a component not yet created or on an inactive object keeps
  // it without a hook being sent.
  if (!created_ || destroyed_ || !object_->activeInHierarchy()) return;
  if (on)
    onEnable();
  else
    onDisable();
}

void Component::rest() {
  if (resting_ || destroyed_ || !kind_ || !kind_->tickRun) return;
  resting_ = true;
  if (tickIndex_ == kNotTicking) return;  // not created yet: it joins no list until it wakes
  ComponentStore& store = engine().componentStore();
  // This leaves a null entry instead of shifting the list, so a component can rest from inside its
  // own update() while the list is walked.
  store.stopTicking(this);
  store.packHoles();
}

void Component::wake() {
  if (!resting_ || destroyed_) return;
  resting_ = false;
  if (created_) engine().componentStore().startTicking(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::startSequence(Sequence sequence) { engine().startSequence(this, std::move(sequence)); }

void Component::stopAllSequences() { engine().stopSequences(this); }

void Component::invokeRepeating(std::function<void()> fn, float interval) {
  engine().invokeRepeating(this, std::move(fn), interval);
}

void Component::cancelRepeating() { engine().cancelRepeating(this); }

}  // namespace engine
