// The frame's light from the render settings: the level's daylight with the scripts' ambient
// intensity and sky material acting on it, and the sun's view of the hunting range for shadows.
#pragma once

#include "platform/engine/render_settings.h"
#include "presentation/render_list.h"

namespace presentation {

/// Metres of ground the shadow map covers, across, centred ahead of the camera.
inline constexpr float kShadowRange = 320.0f;

/// Unit vector toward the sun of a daylight.
glm::vec3 sunDirection(const engine::Daylight& daylight);
/// The light of a frame seen from `camera`, for a shadow map `shadowSize` texels on a side.
Lighting lightingFor(const engine::RenderSettings& settings, const Camera& camera, int shadowSize = 1024);

}  // namespace presentation
