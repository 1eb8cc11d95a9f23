/*
 * Turns pointer presses into changes on the scene's controls. A Down finds a control in the layout
 * and remembers it in held_ under its pointer; later Moves and the Up go to that same control,
 * wherever the pointer is by then. A press that started on no control stays untaken until it ends.
 */
#include "presentation/ui_pointer.h"

#include <algorithm>

#include "platform/engine/ui.h"
#include "presentation/full_screen_ad.h"
#include "presentation/overlays.h"

namespace presentation {

namespace {
void slideTo(engine::Slider& s, const UiRect& r, glm::vec2 p) {
  // A 20 x 100 slider counts as vertical and fills from the bottom; a 20 x 30 one is still
  // horizontal.
  bool vertical = r.size().y > r.size().x * 1.5f;
  float f = vertical ? (p.y - r.min.y) / std::max(r.size().y, 1.0f) : (p.x - r.min.x) / std::max(r.size().x, 1.0f);
  // A pointer past either end holds the end value: x 250 on a rectangle from 100 to 300 is 0.75,
  // so 6 on a range of 0 to 8.
  s.slide(s.minValue + std::clamp(f, 0.0f, 1.0f) * (s.maxValue - s.minValue));
}
}  // namespace

bool UiPointer::handle(const UiPress& press, const UiLayout& layout, const Overlays::FullScreen* ad,
                       engine::Engine* engine) {
  auto heldIt = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == press.pointer; });
  switch (press.kind) {
    case UiPress::Kind::Down: {
      if (ad) {
        if (engine) apply(*engine, clickOn(*ad, press.position));
        return true;
      }
      const PlacedWidget* w = layout.controlAt(press.position);
      if (!w) return false;
      // Keeps one entry per pointer, even when a Down arrives without the Up before it.
      if (heldIt != held_.end()) held_.erase(heldIt);
      held_.push_back({press.pointer, engine::WeakRef<engine::SceneObject>(w->object)});
      if (auto* b = w->object->getComponent<engine::Button>()) b->pressed = true;
      if (auto* s = w->object->getComponent<engine::Slider>()) slideTo(*s, w->rect, press.position);
      return true;
    }
    case UiPress::Kind::Move: {
      if (heldIt == held_.end()) return false;
      engine::SceneObject* o = heldIt->object.get();
      if (!o) return true;
      const PlacedWidget* w = layout.find(o);
      if (auto* s = o->getComponent<engine::Slider>(); s && w) slideTo(*s, w->rect, press.position);
      if (auto* b = o->getComponent<engine::Button>(); b && w) b->pressed = w->touchArea.contains(press.position);
      return true;
    }
    case UiPress::Kind::Up: {
      if (heldIt == held_.end()) return false;
      // Copied first, because erasing the entry invalidates heldIt.
      engine::WeakRef<engine::SceneObject> ref = heldIt->object;
      held_.erase(heldIt);
      engine::SceneObject* o = ref.get();
      if (!o) return true;
      const PlacedWidget* w = layout.find(o);
      bool over = w && w->touchArea.contains(press.position);
      if (auto* b = o->getComponent<engine::Button>()) {
        b->pressed = false;
        if (over) b->click();
      } else if (auto* t = o->getComponent<engine::Toggle>(); t && over) {
        t->flip();
      }
      return true;
    }
  }
  return false;
}

}  // namespace presentation
