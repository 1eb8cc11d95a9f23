/*
 * Turns each placed widget into one flat item that carries its picture, control state and fitted
 * text. Rectangles and scale come from the computed layout, everything else from the widget's
 * components as they stand at the call. Objects are dereferenced without asking their weak
 * reference, so the layout must be computed after the last change that could destroy a widget.
 */
#include "presentation/ui_items.h"

#include <algorithm>
#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui.h"

namespace presentation {

namespace {

glm::vec4 rgba(glm::vec3 c, float a) { return glm::vec4(glm::clamp(c, 0.0f, 1.0f), glm::clamp(a, 0.0f, 1.0f)); }

}  // namespace

void listUi(const UiLayout& layout, const TextMetrics& metrics, UiList& out) {
  const float scale = out.scale = layout.scale();
  out.items.clear();
  out.crosshair = false;
  for (const PlacedWidget& w : layout.widgets()) {
    const engine::SceneObject& o = *w.object;
    UiItem item;
    item.widget = o.id();
    item.rect = w.rect;
    if (auto* layout = o.getComponent<engine::RectLayout>()) item.focused = layout->focused;
    if (auto* image = o.getComponent<engine::Image>()) {
      // Noted by sprite name alone, so a disabled or fully transparent crosshair image still sets
      // it.
      if (image->sprite == "crosshair") out.crosshair = true;
      item.image = image->enabled() && image->alpha > 0.0f;
      item.sprite = image->sprite;
      item.color = rgba(image->color, image->alpha);
    }
    if (auto* button = o.getComponent<engine::Button>()) {
      item.control = UiControl::Button;
      item.pressed = button->pressed;
      item.usable = button->usable();
      item.dimmed = !item.usable;
    } else if (auto* toggle = o.getComponent<engine::Toggle>()) {
      item.control = UiControl::Toggle;
      item.on = toggle->isOn;
      item.usable = toggle->usable();
      // Unlike a button, a toggle that is unusable but still enabled keeps its full look.
      item.dimmed = !item.usable && !toggle->enabled();
    } else if (auto* slider = o.getComponent<engine::Slider>()) {
      item.control = UiControl::Slider;
      const float range = slider->maxValue - slider->minValue;
      // Values 2 to 10 at 4 give 2 / 8 = 0.25; an empty range gives 0 instead of dividing by zero.
      item.fill = range != 0.0f ? glm::clamp((slider->value - slider->minValue) / range, 0.0f, 1.0f) : 0.0f;
      item.usable = slider->usable();
      item.gauge = !slider->interactable;
    }
    auto* text = o.getComponent<engine::Text>();
    const float pixelSize = text ? layout.textSize(text->fontSize) : 0.0f;
    if (text && text->enabled() && !text->text.empty() && text->alpha > 0.0f && pixelSize > 0.5f && !metrics.empty()) {
      // A copy, so moving the text's left edge leaves the item's rectangle whole: a toggle 40
      // pixels high at scale 1 gives up 80 pixels.
      UiRect box = w.rect;
      // A toggle's label sits beside its switch.
      if (item.control == UiControl::Toggle) box.min.x += std::min(w.rect.size().y, 56.0f * scale) * 2.0f;
      const TextAlign align = text->align == engine::Text::Align::Left    ? TextAlign::Left
                              : text->align == engine::Text::Align::Right ? TextAlign::Right
                                                                          : TextAlign::Center;
      UiText& t = item.text.emplace(layOutText(metrics, text->text, box, pixelSize, align));
      t.color = rgba(text->color, text->alpha);
      const float luma = t.color.x * 0.3f + t.color.y * 0.59f + t.color.z * 0.11f;
      // Light text only: white weighs 1.0 and is outlined, pure green 0.59 is not.
      t.outline = luma > 0.6f;
    }
    // Pushed even with nothing to show, so items keep the indices of the layout's widgets.
    out.items.push_back(std::move(item));
  }
}

}  // namespace presentation
