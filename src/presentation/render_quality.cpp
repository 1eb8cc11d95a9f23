#include "presentation/render_quality.h"

#include "platform/engine/preferences.h"

namespace presentation {

QualitySettings settingsFor(Quality quality) {
  switch (quality) {
    case Quality::Low:
      return {0, 0.0f, 0.7f};
    case Quality::Medium:
      return {512, 0.5f, 0.85f};
    case Quality::High:
      break;
  }
  return {1024, 1.0f, 1.0f};
}

Quality storedQuality(engine::Preferences& prefs) {
  // A missing key reads 0, so the stored value is the level plus one.
  int v = prefs.getInt(kQualityKey) - 1;
  return v >= 0 && v <= 2 ? static_cast<Quality>(v) : Quality::High;
}

void storeQuality(engine::Preferences& prefs, Quality quality) {
  prefs.setInt(kQualityKey, static_cast<int>(quality) + 1);
}

bool qualityNamed(std::string_view name, Quality& out) {
  if (name == "low") return out = Quality::Low, true;
  if (name == "medium") return out = Quality::Medium, true;
  if (name == "high") return out = Quality::High, true;
  return false;
}

}  // namespace presentation
