// A number from 0 to 1 that a place on the ground always gives (and a salt, for several numbers
// of one place): where tufts of grass stand and which look a rock takes, the same on every visit
// and unseen by the game's random numbers.
#pragma once

#include <cmath>

namespace presentation {

inline float placeHash(float x, float z, float salt = 0.0f) {
  const float h = std::sin(x * 12.9898f + z * 78.233f + salt * 37.719f) * 43758.5453f;
  return h - std::floor(h);
}

}  // namespace presentation
