// Captions for the game's sounds: when the player has them on, a short line near the bottom of
// the screen names the sound that just started (the shot, a hit, an animal's call, the pickup's
// engine), stays a moment and fades out. Music, the wind and the UI's clicks have none.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/script.h"

namespace wildpath {

/// The caption of a clip, "" for none: "shot" is "[Rifle shot]", "howl_wolf" "[A wolf howls]".
std::string captionFor(std::string_view clip);

class Captions : public engine::Component {
  WP_COMPONENT(Captions)
 public:
  /// The caption's backdrop; its text is `text`. Hidden while there is nothing to say.
  engine::Image* backdrop = nullptr;
  engine::Text* text = nullptr;
  /// Seconds a caption shows at full strength, then fades over.
  float holdSeconds = 2.0f;
  float fadeSeconds = 1.0f;

  void start() override;
  /// Takes the clips heard since the last frame; shows the newest captions when captions are on.
  void update() override;
  static void describe(engine::ClassBuilder<Captions>& c);

 private:
  void show(float strength);
  float age_ = 1e9f;
  float backdropAlpha_ = 1.0f;
};

}  // namespace wildpath
