// The light every lit pass shares, as a block of GLSL a fragment shader's body is appended to
// (litFragment() below): the sun and its shadow map, the sky-to-ground ambient, the haze of the
// air toward the sun and the horizon, and the filmic tone curve that ends every pass that draws
// the world or the sky. A shader that takes this block declares none of its uniforms again.
#pragma once

#include <string>

namespace backends::shaders {

inline const char* kShadingGlsl = R"(
precision highp sampler2DShadow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uCamPos;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

// The share of the sun that reaches a point seen at `shadowPos` in the sun's clip space: the
// compare sampler's linear filter blends the four nearest depth tests, so the shadow's edge is
// soft over a texel (one tap keeps software rendering within its budget); beyond the map
// everything is in the sun.
float sunlight(vec4 shadowPos) {
  if (uShadowTexel <= 0.0) return 1.0;
  vec3 p = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, p);
}

// A surface of colour `albedo` facing `n`, lit by the sky, the ground's bounce and the sun
// (`sun` the share of it that reaches the point).
vec3 shade(vec3 albedo, vec3 n, float sun) {
  vec3 hemi = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  return albedo * (hemi + uSunColor * max(dot(n, uSunDir), 0.0) * sun);
}

// The colour of the air looking along `dir`: the fog's own, warmed toward the sun's hue near
// the sun, strongly when the sun is low (the orange of a dusk or a dawn).
vec3 haze(vec3 dir) {
  float toward = max(dot(dir, uSunDir), 0.0);
  float low = 1.0 - smoothstep(0.12, 0.6, uSunDir.y);
  vec3 hue = uSunColor / max(max(uSunColor.r, max(uSunColor.g, uSunColor.b)), 0.001);
  float t2 = toward * toward;
  float glow = t2 * t2 * toward * (0.2 + 0.6 * low) * (1.0 - 0.7 * smoothstep(0.2, 0.5, dir.y));
  return mix(uFogColor, hue * max(dot(uFogColor, vec3(0.33)), 0.35) * 1.15, glow);
}

// The air between the eye and `world`: clear for the first uFogStart metres, then thickening
// toward `most` of the haze's colour, never opaque.
vec3 foggedUpTo(vec3 col, vec3 world, float most) {
  vec3 toEye = world - uCamPos;
  float dist = length(toEye);
  if (dist <= uFogStart) return col;
  float fog = (1.0 - exp(-uFogDensity * max(dist - uFogStart, 0.0))) * most;
  return mix(col, haze(toEye / max(dist, 0.001)), fog);
}
vec3 fogged(vec3 col, vec3 world) { return foggedUpTo(col, world, 0.74); }

// The filmic curve (a fitted toe and shoulder) on the brightness, the hue kept: bright sky and
// dark fur both keep detail, and colours stay as saturated as they were painted. What the
// curve would push past white gives way toward white, as film does.
float filmic(float x) { return (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14); }
vec3 toneMap(vec3 c) {
  float luma = max(dot(c, vec3(0.2126, 0.7152, 0.0722)), 0.0001);
  float mapped = filmic(luma * 0.8);
  vec3 m = c * (mapped / luma);
  float over = max(m.r, max(m.g, m.b)) - 1.0;
  m = mix(m, vec3(mapped), clamp(over, 0.0, 1.0));
  return clamp(mix(vec3(mapped), m, 0.94), 0.0, 1.0);
}
)";

/// A lit fragment shader: the shared block, then `body`.
inline std::string litFragment(const char* body) { return std::string(kShadingGlsl) + body; }

}  // namespace backends::shaders
