#include "presentation/ui_layout.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace presentation {

namespace {
// The object's layout, found by its class rather than by a cast: the walk meets every object of
// the scene, a herd's too.
const engine::RectLayout* layoutOf(const engine::SceneObject& o) {
  const engine::ClassInfo* layoutClass = &engine::RectLayout::staticClass();
  for (const auto& c : o.components())
    if (!c->destroyed_ && &c->classInfo() == layoutClass) return static_cast<const engine::RectLayout*>(c.get());
  return nullptr;
}
}  // namespace

void UiLayout::compute(engine::Engine& engine, int width, int height) {
  widgets_.clear();
  scale_ = engine::referenceScale(width, height);
  size_ = {float(width), float(height)};
  UiRect screen{{0.0f, 0.0f}, {float(width), float(height)}};
  for (engine::SceneObject* r : engine.roots()) visit(r, screen, 0);
}

void UiLayout::visit(engine::SceneObject* o, const UiRect& parent, int depth) {
  if (!o->activeInHierarchy()) return;
  UiRect here = parent;
  int childDepth = depth;
  if (const engine::RectLayout* l = layoutOf(*o)) {
    // The engine's own placement, which the touch controls' areas follow too.
    const engine::ScreenRect placed = engine::placeRect(*l, {parent.min, parent.max}, scale_);
    here.min = placed.min;
    here.max = placed.max;
    widgets_.push_back({o, engine::WeakRef<engine::SceneObject>(o), here, depth});
    childDepth = depth + 1;
  }
  for (engine::SceneObject* c : o->children()) visit(c, here, childDepth);
}

namespace {
bool usableControl(engine::SceneObject* o) {
  if (auto* b = o->getComponent<engine::Button>(); b && b->usable()) return true;
  if (auto* t = o->getComponent<engine::Toggle>(); t && t->usable()) return true;
  if (auto* s = o->getComponent<engine::Slider>(); s && s->usable()) return true;
  return false;
}
}  // namespace

const PlacedWidget* UiLayout::controlAt(glm::vec2 p) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!it->rect.contains(p) || !it->watch) continue;
    // A label or icon inside a control counts as the control.
    for (engine::SceneObject* o = it->object; o; o = o->parent())
      if (const PlacedWidget* w = usableControl(o) ? find(o) : nullptr) return w;
    // A visible picture that is no control (a dialog's backdrop) keeps clicks from what lies below.
    if (auto* img = it->object->getComponent<engine::Image>(); img && img->enabled() && img->alpha > 0.05f)
      return nullptr;
  }
  return nullptr;
}

const PlacedWidget* UiLayout::find(const engine::SceneObject* o) const {
  for (const PlacedWidget& w : widgets_)
    if (w.object == o) return &w;
  return nullptr;
}

}  // namespace presentation
