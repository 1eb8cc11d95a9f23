/*
 * Keeps a record of how chosen HUD widgets were built and rewrites their place, opacity and colour
 * from it when the player's settings change. The builder registers widgets through mirror, fade
 * and tint; update watches the store and hands new values to apply. Apply works from the built
 * values, so switching back and forth never drifts.
 */
#include "content/hud_settings.h"

#include "state/settings.h"

namespace wildpath {

void HudSettings::describe(engine::ClassBuilder<HudSettings>&) {}

void HudSettings::mirror(engine::SceneObject* widget) {
  auto* layout = widget ? widget->getComponent<engine::RectLayout>() : nullptr;
  if (!layout) return;
  auto* text = widget->getComponent<engine::Text>();
  // The layout is copied by value while the pointer reaches the live one, so this has to run
  // before apply moves the widget.
  mirrored.push_back({layout, *layout, text, text ? text->align : engine::Text::Align::Center});
}

void HudSettings::fade(engine::SceneObject* widget) {
  if (!widget) return;
  auto* image = widget->getComponent<engine::Image>();
  auto* text = widget->getComponent<engine::Text>();
  if (image || text) faded.push_back({image, text, image ? image->alpha : text->alpha});
}

void HudSettings::tint(engine::Image* image, engine::Vec3 safe) {
  tinted.push_back({image, nullptr, image->color, safe});
}

void HudSettings::tint(engine::Text* text, engine::Vec3 safe) { tinted.push_back({nullptr, text, text->color, safe}); }

void HudSettings::update() {
  engine::Engine& e = engine();
  // readAt_ starts at the largest count, so the first frame reads the settings.
  if (e.prefs().writeCount() == readAt_) return;
  const int opacity = settings::read(e.prefs(), e.log(), settings::TouchOpacity);
  const bool left = settings::read(e.prefs(), e.log(), settings::LeftHanded) != 0;
  const bool safe = settings::read(e.prefs(), e.log(), settings::SafePalette) != 0;
  readAt_ = e.prefs().writeCount();
  if (opacity != opacity_ || left != leftHanded_ || safe != safe_) apply(opacity, left, safe);
}

void HudSettings::apply(int opacity, bool leftHanded, bool safe) {
  opacity_ = opacity;
  leftHanded_ = leftHanded;
  safe_ = safe;
  for (const Mirrored& m : mirrored) {
    engine::RectLayout& l = *m.layout;
    l.anchor = m.asBuilt.anchor;
    l.pivot = m.asBuilt.pivot;
    l.offset = m.asBuilt.offset;
    if (leftHanded) {
      // An anchor x of 0 with offset 170 becomes anchor 1 with offset -170, the same distance in
      // from the other edge.
      l.anchor.x = 1.0f - l.anchor.x;
      l.pivot.x = 1.0f - l.pivot.x;
      l.offset.x = -l.offset.x;
    }
    if (!m.text) continue;
    using A = engine::Text::Align;
    m.text->align = !leftHanded || m.align == A::Center ? m.align : m.align == A::Left ? A::Right : A::Left;
  }
  for (const Faded& f : faded) {
    // Opacity is a percentage: a widget built at 0.55 with the setting at 40 gets 0.22.
    const float alpha = f.asBuilt * static_cast<float>(opacity) / 100.0f;
    if (f.image) f.image->alpha = alpha;
    if (f.text) f.text->alpha = alpha;
  }
  for (const Tinted& t : tinted) {
    const engine::Vec3 c = safe ? t.safe : t.asBuilt;
    if (t.image) t.image->color = c;
    if (t.text) t.text->color = c;
  }
}

}  // namespace wildpath
