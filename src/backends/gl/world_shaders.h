// GLSL bodies of the 3D passes (the version line is added by ShaderProgram; the lit ones take
// the shared block of shading_glsl.h first).
#pragma once

namespace backends::shaders {

// The presentation's own meshes (ponds, fireflies): instanced, placed by their instance; the
// pack's models have their skinned shader (skinned_shaders.h).
inline const char* kModelVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
layout(location = 9) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vColor;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
out float vAlpha;

void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec4 world = M * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(M) * aNormal;
  vColor = aColor * iTint.rgb;
  vAlpha = iTint.a;
  // Looked up a little off the surface, along its normal, so a face never shadows itself.
  vShadow = uShadowViewProj * vec4(world.xyz + normalize(vNormal) * 0.15, 1.0);
  gl_Position = uViewProj * world;
}
)";

// The sun's depth pass: the model shader's positions, nothing written but depth.
inline const char* kShadowFs = R"(
void main() {}
)";

// Models, lit with the shared block (shading_glsl.h) put before this body.
inline const char* kLitFs = R"(
in vec3 vColor;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vShadow;
in float vAlpha;
uniform float uFlash;
uniform float uSpecular;
#ifdef FACETS
uniform bool uSways;
uniform vec3 uScale;
#endif
layout(location = 0) out vec4 oColor;

void main() {
#ifdef FACETS
  // A packed model's face: its normal from how its position changes across the screen, toward the eye.
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
  // Low foliage takes much of the light of the ground it grows from: lit by their own facing, a
  // grass tuft's thin blades go dark whenever they turn from the sun (the tufts read as dirt) and
  // a bush's far side turns black. A tuft is lit nearly as the ground, a bush in part; a tree,
  // several metres tall, keeps its facets.
  if (uSways) n = normalize(mix(n, vec3(0.0, 1.0, 0.0), clamp(1.0 - 0.7 * uScale.y, 0.0, 0.85)));
#else
  vec3 n = normalize(vNormal);
#endif
  float sun = dot(n, uSunDir) > 0.0 ? sunlight(vShadow) : 0.0;
  vec3 col = shade(vColor, n, sun) + vec3(1.0, 0.85, 0.6) * uFlash;
  if (uSpecular > 0.0) {
    vec3 h = normalize(uSunDir + normalize(uCamPos - vWorld));
    col += uSunColor * pow(max(dot(n, h), 0.0), 60.0) * uSpecular * sun;
  }
  oColor = vec4(toneMap(fogged(col, vWorld)), vAlpha);
}
)";

// The ground and the water: placed by their instance, never posed. The ground's vertices carry
// the colour its patches turn toward (pivot) and how much (bone); a river's carry the share of the
// way from its middle to its bank (pivot.x), and a pond's rim is every vertex off its centre.
inline const char* kSurfaceVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec3 aPivot;
layout(location = 4) in float aBone;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
layout(location = 9) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform float uPond;
out vec3 vColor;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
out vec3 vPatch;
out float vShare;
out float vAlpha;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec4 world = M * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(M) * aNormal;
  vColor = aColor * iTint.rgb;
  vAlpha = iTint.a;
  vPatch = aPivot;
  vShare = uPond > 0.5 ? step(0.01, length(aPos.xz)) : aBone;
  vShadow = uShadowViewProj * vec4(world.xyz + normalize(vNormal) * 0.15, 1.0);
  gl_Position = uViewProj * world;
}
)";

// The ground: its colour broken by two lookups of a tiling noise by world position (broad
// patches and a fine grain), so no stretch of it is one flat colour.
inline const char* kGroundFs = R"(
in vec3 vColor;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vShadow;
in vec3 vPatch;
in float vShare;
uniform sampler2D uNoise;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec4 broad = texture(uNoise, vWorld.xz * (1.0 / 150.0));
  vec4 fine = texture(uNoise, vWorld.xz * (1.0 / 13.0));
  float patches = smoothstep(0.4, 0.62, broad.r * 0.7 + broad.g * 0.15 + fine.g * 0.15);
  vec3 albedo = mix(vColor, vPatch, patches * vShare) * (0.82 + 0.2 * fine.b + 0.16 * fine.a);
  float sun = dot(n, uSunDir) > 0.0 ? sunlight(vShadow) : 0.0;
  // The land beyond the field takes less of the haze the farther it lies, so that in a thick
  // dusk or a dusty noon the far ridges keep their outline against the sky; their own paler
  // colours set them behind the hills.
  float most = mix(0.74, 0.58, smoothstep(350.0, 1000.0, length(vWorld - uCamPos)));
  oColor = vec4(toneMap(foggedUpTo(shade(albedo, n, sun), vWorld, most)), 1.0);
}
)";

// Water: ripples from two lookups of the noise drifting over time, the sky in the surface at a
// grazing look, the sun's glint, and a pale broken rim where it meets the bank.
inline const char* kWaterFs = R"(
in vec3 vColor;
in vec3 vWorld;
in vec4 vShadow;
in vec3 vPatch;
in float vShare;
in float vAlpha;
uniform sampler2D uNoise;
uniform float uTime;
uniform float uPond;
uniform vec3 uZenith;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 a = texture(uNoise, vWorld.xz * 0.05 + vec2(uTime * 0.011, uTime * 0.006));
  vec4 b = texture(uNoise, vWorld.xz * 0.13 + vec2(-uTime * 0.017, uTime * 0.013));
  vec2 ripple = (a.ba - 0.5) * 0.5 + (b.gb - 0.5) * 0.3;
  vec3 n = normalize(vec3(ripple.x, 1.0, ripple.y));
  vec3 toEye = uCamPos - vWorld;
  vec3 v = toEye / max(length(toEye), 0.001);
  float sun = sunlight(vShadow);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  vec3 r = reflect(-v, n);
  vec3 sky = mix(haze(r), uZenith, sqrt(clamp(r.y, 0.0, 1.0)));
  vec3 col = mix(shade(vColor, vec3(0.0, 1.0, 0.0), sun), sky, clamp(fresnel, 0.0, 0.7));
  col += uSunColor * pow(max(dot(reflect(-uSunDir, n), v), 0.0), 90.0) * 1.4 * sun;
  float shore = uPond > 0.5 ? vShare : vPatch.x;
  float foam = smoothstep(0.8, 0.97, shore + (a.r - 0.5) * 0.3 + (b.r - 0.5) * 0.12);
  col = mix(col, shade(vec3(0.86, 0.88, 0.86), vec3(0.0, 1.0, 0.0), sun), foam * 0.75);
  oColor = vec4(toneMap(fogged(col, vWorld)), mix(vAlpha, 0.95, foam));
}
)";

// The sky: a screen-filling triangle coloured by the direction each pixel looks along.
inline const char* kSkyVs = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vNdc = p;
  // On the far plane itself: drawn after the world, it fills only what nothing else covered.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky, on the shared block for the sun's haze and the tone curve.
inline const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uCloudCover;
uniform float uTime;
layout(location = 0) out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  // The horizon's colour is the air's (the fog meets it there), warmed toward a low sun.
  vec3 air = haze(dir) + (uHorizon - uFogColor);
  vec3 col = mix(air, uZenith, pow(clamp(up, 0.0, 1.0), 0.5));
  float toward = max(dot(dir, uSunDir), 0.0);
  float clear = 1.0 - 0.8 * uCloudCover;
  vec3 hue = uSunColor / max(max(uSunColor.r, max(uSunColor.g, uSunColor.b)), 0.001);
  // The sun's disc with a soft rim, and the glow round it.
  float disc = smoothstep(0.99955, 0.99978, toward);
  col += hue * (pow(toward, 48.0) * 0.35 + pow(toward, 6.0) * 0.1) * clear;
  col = mix(col, hue * 2.6 + 0.4, disc * clear);
  if (up > 0.02) {
    // Clouds on a far flat layer, drifting slowly; thinning toward the horizon.
    vec2 uv = dir.xz / (up + 0.15) * 1.6 + vec2(uTime * 0.01, uTime * 0.004);
    float n = noise(uv) * 0.55 + noise(uv * 2.3) * 0.3 + noise(uv * 5.1) * 0.15;
    float edge = mix(0.55, 0.2, uCloudCover);
    float cloud = smoothstep(edge, edge + 0.25, n) * smoothstep(0.02, 0.25, up);
    // Clouds catch the sun's colour, most on the side toward it; heavy cover greys them.
    vec3 white = mix(mix(uHorizon, uSunColor, 0.5 + 0.3 * pow(toward, 4.0)), uHorizon * 0.85, uCloudCover);
    col = mix(col, white, cloud * mix(0.75, 0.9, uCloudCover));
  }
  oColor = vec4(toneMap(col), 1.0);
}
)";

// Effects: camera-facing quads built on the CPU (muzzle flash, dust, tracers), coloured only.
inline const char* kEffectVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Passes the interpolated colour through, with no fog or lighting. The soft round edge comes from
// alpha falling from the centre vertex to zero at the rim, so it shows only with the alpha
// blending that drawParticles turns on.
inline const char* kEffectFs = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor; }
)";

}  // namespace backends::shaders
