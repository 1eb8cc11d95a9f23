#include "content/daylight.h"

namespace wildpath::content {

bool daylightNamed(const std::string& name, engine::Daylight& out) {
  engine::Daylight d;
  d.name = name;
  if (name == "dawn") {
    // Low in the east: long shadows, a warm sun and a cool, rosy sky.
    d.sunElevation = 14.0f, d.sunBearing = 80.0f;
    d.sunColor = {1.0f, 0.72f, 0.48f};
    d.groundColor = {0.3f, 0.24f, 0.22f};
    d.skyTint = {1.0f, 0.86f, 0.82f};
    d.cloudCover = 0.25f, d.fogScale = 1.4f;
  } else if (name == "noon") {
    d.sunElevation = 62.0f, d.sunBearing = 35.0f;
  } else if (name == "dusk") {
    d.sunElevation = 12.0f, d.sunBearing = 255.0f;
    d.sunColor = {1.0f, 0.58f, 0.32f};
    d.groundColor = {0.34f, 0.27f, 0.25f};
    d.skyTint = {0.95f, 0.78f, 0.72f};
    d.cloudCover = 0.35f, d.fogScale = 1.3f;
  } else if (name == "overcast") {
    // The sun is a bright patch behind the clouds: soft light, faint shadows, thicker air.
    d.sunElevation = 48.0f, d.sunBearing = 20.0f;
    d.sunColor = {0.55f, 0.56f, 0.58f};
    d.groundColor = {0.36f, 0.36f, 0.35f};
    d.skyTint = {0.82f, 0.84f, 0.86f};
    d.cloudCover = 0.85f, d.fogScale = 1.3f;
  } else if (name == "snow") {
    d.sunElevation = 26.0f, d.sunBearing = 160.0f;
    d.sunColor = {0.85f, 0.88f, 0.95f};
    d.groundColor = {0.6f, 0.62f, 0.68f};
    d.skyTint = {0.92f, 0.94f, 1.0f};
    d.cloudCover = 0.7f, d.fogScale = 1.5f;
    d.snow = true;
  } else {
    return false;
  }
  out = d;
  return true;
}

}  // namespace wildpath::content
