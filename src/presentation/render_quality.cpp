/*
 * Turns a quality level, given as an enum, a name or the engine's render settings, into the
 * figures to draw with.
 */
#include "presentation/render_quality.h"

#include <algorithm>

#include "platform/engine/render_settings.h"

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

QualitySettings settingsFor(const engine::RenderSettings& settings) {
  // Clamped before the cast, so a setting of 7 becomes High and -1 becomes Low.
  QualitySettings q = settingsFor(static_cast<Quality>(std::clamp(settings.quality, 0, 2)));
  // The coarser scale wins: Medium with a setting of 0.5 gives 0.5, with 1.0 it stays 0.85.
  q.resolutionScale = std::min(q.resolutionScale, std::clamp(settings.resolutionScale, 0.25f, 1.0f));
  return q;
}

bool qualityNamed(std::string_view name, Quality& out) {
  if (name == "low") return out = Quality::Low, true;
  if (name == "medium") return out = Quality::Medium, true;
  if (name == "high") return out = Quality::High, true;
  return false;
}

}  // namespace presentation
