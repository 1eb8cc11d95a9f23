#include "presentation/lighting.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace presentation {

glm::vec3 sunDirection(const engine::Daylight& d) {
  float el = glm::radians(std::clamp(d.sunElevation, 1.0f, 90.0f)), be = glm::radians(d.sunBearing);
  return glm::normalize(glm::vec3(std::cos(el) * std::sin(be), std::sin(el), std::cos(el) * std::cos(be)));
}

Lighting lightingFor(const engine::RenderSettings& settings, const Camera& camera, int shadowSize) {
  const engine::Daylight& d = settings.daylight;
  Lighting l;
  // The scripts' ambient intensity runs from 0.9 to 3 in the levels: it brightens on a soft
  // curve, so a bright level is sunny rather than washed out.
  float amb = std::clamp(settings.ambientIntensity, 0.0f, 3.0f);
  float lift = 0.55f + 0.45f * std::min(amb, 1.0f) + 0.12f * std::max(amb - 1.0f, 0.0f);
  l.sunDirection = sunDirection(d);
  // A sun near the horizon reaches the ground weaker.
  float height = std::clamp(l.sunDirection.y * 3.0f, 0.35f, 1.0f);
  l.sunColor = d.sunColor * height * (0.75f + 0.25f * std::min(amb, 1.4f));
  glm::vec3 sky = settings.skyMaterial.zenith * d.skyTint;
  // The sky of the hour: with the sun low the zenith deepens and the air at the horizon takes on
  // the sun's warmth (an orange dusk, a rosy dawn); the fog is that air, so the far land meets it.
  float low = 1.0f - glm::smoothstep(8.0f, 35.0f, d.sunElevation);
  glm::vec3 warmth = d.sunColor / std::max({d.sunColor.x, d.sunColor.y, d.sunColor.z, 0.001f});
  glm::vec3 warm = glm::mix(glm::vec3(1.0f), warmth, 0.3f * low);
  l.zenith = sky * lift * (1.0f - 0.2f * low);
  l.horizon = settings.skyMaterial.horizon * d.skyTint * lift * warm;
  // Mostly neutral, so a coat in the shade keeps its colour rather than turning the sky's blue.
  // With the sun low the shade turns blue, against the warm light of the sun.
  glm::vec3 shade = glm::mix(glm::mix(sky, glm::vec3(0.85f), 0.55f), glm::vec3(0.45f, 0.6f, 0.95f), 0.4f * low);
  l.skyAmbient = shade * (0.55f + 0.25f * std::min(amb, 2.0f));
  l.groundAmbient = d.groundColor * (0.7f + 0.3f * std::min(amb, 2.0f));
  l.fogColor = settings.skyMaterial.fog * d.skyTint * lift * warm;
  // The haze gathers past the first 100 m and at a little over half the sky's density, so an
  // animal at 250 m keeps its own colours while the far hills fade.
  l.fogDensity = 0.6f * std::max(settings.skyMaterial.fogDensity, 0.0f) * std::max(d.fogScale, 0.0f);
  l.fogStart = 100.0f;
  l.cloudCover = std::clamp(d.cloudCover, 0.0f, 1.0f);
  l.snow = d.snow;

  // The sun looks down on a square of ground ahead of the camera; its centre moves in whole
  // texels of the map so the shadows' edges do not crawl as the vehicle drives.
  glm::vec3 ahead(camera.forward.x, 0.0f, camera.forward.z);
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  glm::vec3 centre = camera.position + ahead * (kShadowRange * 0.35f);
  glm::vec3 up = std::abs(l.sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtRH(centre + l.sunDirection * 400.0f, centre, up);
  float texel = kShadowRange / static_cast<float>(std::max(shadowSize, 1));
  glm::vec4 origin = view * glm::vec4(centre, 1.0f);
  glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * view;
  float half = kShadowRange * 0.5f;
  l.shadowViewProj = glm::orthoRH_NO(-half, half, -half, half, 1.0f, 900.0f) * view;
  return l;
}

}  // namespace presentation
