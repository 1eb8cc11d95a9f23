// Cameras: the renderer draws from the enabled camera of highest depth on an active object.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"

namespace engine {

class Camera : public Component {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<Camera>(*this); }

  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1500.0f;
  /// Higher draws on top; the renderer uses the highest enabled one.
  int depth = 0;
};

}  // namespace engine
