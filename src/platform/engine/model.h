// What the renderer draws for an object: a model it knows by name, tinted and scaled.
// Headless runs ignore it; the desktop renderer builds each model in code.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/component_store.h"
#include "platform/engine/math.h"

namespace engine {

class ModelRenderer : public Component {
 public:
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClass();
  Component* cloneInto(ComponentStore& store) const override { return store.make<ModelRenderer>(*this); }

  /// A model name the renderer knows ("stag", "pine", "rock", "pickup", "rifle", ...).
  std::string model;
  Vec3 color{1.0f};
  Vec3 scale{1.0f};
  /// How the model is drawn leaning and shifted in its object's frame (a flinch, a limp): shown
  /// only, the object's transform and its colliders do not move.
  Quat poseTilt = identityRotation();
  Vec3 poseShift{0.0f};
};

}  // namespace engine
