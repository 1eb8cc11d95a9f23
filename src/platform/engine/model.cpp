/*
 * Registers the scripted fields of two component classes: staticClass builds its ClassInfo once,
 * on the first call, and the virtual classInfo returns that same object. A field needs a line here
 * to be registered; a model's scale, poseTilt and poseShift have none.
 */
#include "platform/engine/model.h"

#include "platform/engine/camera.h"
#include "platform/engine/registry.h"

namespace engine {

const ClassInfo& ModelRenderer::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i("ModelRenderer");
    ClassBuilder<ModelRenderer> b(i);
    b.field("model", &ModelRenderer::model, "model name");
    b.field("color", &ModelRenderer::color, "tint");
    return i;
  }();
  return info;
}
const ClassInfo& ModelRenderer::classInfo() const { return staticClass(); }

const ClassInfo& Camera::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i("Camera");
    ClassBuilder<Camera> b(i);
    b.field("fieldOfView", &Camera::fieldOfView, "vertical field of view in degrees");
    return i;
  }();
  return info;
}
const ClassInfo& Camera::classInfo() const { return staticClass(); }

}  // namespace engine
