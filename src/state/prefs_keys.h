// The keys of the preferences store, spelled exactly as the store holds them. Spaces, case and
// underscores are part of a key: "Level Number", "levelNum" and "level" are unrelated keys.
#pragma once

#include <string>

namespace wildpath::keys {

inline constexpr const char* FirstPlay = "First Play";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* EquipeGun = "EquipeGun";
inline constexpr const char* CurrentGun = "CurrentGun";
inline constexpr const char* LevelComp = "Level_Comp";
inline constexpr const char* Level = "level";
inline constexpr const char* LevelNum = "levelNum";
inline constexpr const char* LevelNumber = "Level Number";
inline constexpr const char* GameStart = "GameStart";
/// The game's own: 1 once the winter hunt's introduction has begun, so a later showing (the player
/// left before its end) can be skipped.
inline constexpr const char* IntroSeen = "Intro Seen";

/// Ownership key of the rifle at store index n: "BuyGun_" and n in decimal ("BuyGun_0").
inline std::string buyGun(int storeIndex) { return "BuyGun_" + std::to_string(storeIndex); }

}  // namespace wildpath::keys
