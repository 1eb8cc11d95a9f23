// The HUD as the player set it up: the touch controls' opacity, the left-handed layout (the in-play
// widgets mirrored across the screen, the fire and zoom squares placed by the touch controls) and
// the colour-safe palette (blue and orange in place of green and red). Read from the store every
// frame, so a change shows at once.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/script.h"

namespace wildpath {

class HudSettings : public engine::Component {
  WP_COMPONENT(HudSettings)
 public:
  /// A widget whose place flips to the other side for a left-handed player.
  struct Mirrored {
    engine::RectLayout* layout = nullptr;
    engine::RectLayout asBuilt;
    /// Its text, which keeps to the edge it hangs from, or none.
    engine::Text* text = nullptr;
    engine::Text::Align align = engine::Text::Align::Center;
  };
  /// A drawn touch control: its opacity is the built one times the opacity setting.
  struct Faded {
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    float asBuilt = 1.0f;
  };
  /// A widget coloured by the palette: as built, or its colour-safe colour.
  struct Tinted {
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Vec3 asBuilt{1.0f};
    engine::Vec3 safe{1.0f};
  };
  std::vector<Mirrored> mirrored;
  std::vector<Faded> faded;
  std::vector<Tinted> tinted;

  /// Keeps a widget's layout as built, to mirror it from.
  void mirror(engine::SceneObject* widget);
  /// Keeps an image's or a text's opacity as built, to fade it from.
  void fade(engine::SceneObject* widget);
  /// Gives an image or a text its colour-safe colour.
  void tint(engine::Image* image, engine::Vec3 safe);
  void tint(engine::Text* text, engine::Vec3 safe);

  void update() override;
  static void describe(engine::ClassBuilder<HudSettings>& c);

 private:
  void apply(int opacity, bool leftHanded, bool safe);
  // The store's write count when the settings were last read: read again after a write.
  uint64_t readAt_ = std::numeric_limits<uint64_t>::max();
  int opacity_ = -1;
  bool leftHanded_ = false, safe_ = false;
};

/// The colour-safe palette: blue for go and full, orange for stop and empty.
inline constexpr engine::Vec3 kSafeBlue{0.2f, 0.45f, 0.85f};
inline constexpr engine::Vec3 kSafeOrange{0.95f, 0.55f, 0.1f};

}  // namespace wildpath
