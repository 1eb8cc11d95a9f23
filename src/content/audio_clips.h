// The game's sound clips by name; the desktop backend synthesises each from its name.
#pragma once

#include <string>

#include "platform/engine/audio.h"

namespace wildpath::content::clips {

// The string picks the sound, not the function's name: boltStart() asks for "bolt_start", so
// changing a string here asks for a different clip.
inline engine::ClipRef click() { return engine::makeClip("click", 0.08f); }
inline engine::ClipRef swipe() { return engine::makeClip("swipe", 0.25f); }
inline engine::ClipRef shot() { return engine::makeClip("shot", 0.9f); }
inline engine::ClipRef boltStart() { return engine::makeClip("bolt_start", 0.25f); }
inline engine::ClipRef boltEnd() { return engine::makeClip("bolt_end", 0.2f); }
inline engine::ClipRef reloadStart() { return engine::makeClip("reload_start", 0.4f); }
inline engine::ClipRef reloadEnd() { return engine::makeClip("reload_end", 0.3f); }
inline engine::ClipRef impact() { return engine::makeClip("impact", 0.3f); }
inline engine::ClipRef menuMusic() { return engine::makeClip("menu_music", 32.0f); }
// The palette is joined to a fixed prefix, so "savanna" gives "ambience_savanna"; the gameplay
// scene passes the shown level's terrain palette.
inline engine::ClipRef ambience(const std::string& palette) { return engine::makeClip("ambience_" + palette, 20.0f); }
inline engine::ClipRef wind() { return engine::makeClip("wind", 12.0f); }
/// A species' call ("roar_bear", "howl_wolf", "call_eagle"...).
inline engine::ClipRef call(const std::string& kind, const std::string& species) {
  // Kind and species are joined by an underscore: "call" and "crow" make "call_crow". Every
  // species shares the one 1.5.
  return engine::makeClip(kind + "_" + species, 1.5f);
}
// Takes the bare species, without a kind as call() needs.
inline engine::ClipRef death(const std::string& species) { return engine::makeClip("death_" + species, 1.0f); }

}  // namespace wildpath::content::clips
