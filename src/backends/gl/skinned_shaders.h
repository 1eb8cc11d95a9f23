// GLSL bodies of the packed models' vertex stage (the version line is added by ShaderProgram). Their
// fragments are the lit shader's (world_shaders.h) with FACETS defined: each face's normal comes
// from the screen-space derivatives of its position, so vertices stay shared.
#pragma once

namespace backends::shaders {

// Instanced, skinned on the GPU: each instance's clip frames are rows of the model's bone texture
// (3 RGBA32F texels a joint: the rows of its 3 × 4 skinning matrix). The instance's iAnim holds
// the clip's row, the share of the next row, the row of the clip fading out and the weight of the
// first clip; a joint's matrix is the blend of those rows, so the CPU's cost is the same for any
// number of joints.
inline const char* kSkinnedVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec4 aJoints;
layout(location = 3) in vec4 aWeights;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
layout(location = 9) in vec4 iTint;
layout(location = 10) in vec4 iAnim;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec3 uSunDir;
uniform float uTime;
uniform vec3 uOffset;
uniform vec3 uScale;
uniform bool uSkinned;
uniform bool uSways;
uniform highp sampler2D uBones;
out vec3 vColor;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
out float vAlpha;

void addJoint(int row, int joint, float w, inout vec4 r0, inout vec4 r1, inout vec4 r2) {
  ivec2 at = ivec2(joint * 3, row);
  r0 += w * texelFetch(uBones, at, 0);
  r1 += w * texelFetch(uBones, at + ivec2(1, 0), 0);
  r2 += w * texelFetch(uBones, at + ivec2(2, 0), 0);
}

void main() {
  vec4 p = vec4(uOffset + uScale * aPos, 1.0);
  if (uSkinned) {
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    int row = int(iAnim.x + 0.5), fadeRow = int(iAnim.z + 0.5);
    float next = iAnim.y, weight = iAnim.w;
    for (int k = 0; k < 4; ++k) {
      float w = aWeights[k];
      if (w <= 0.0) continue;
      int joint = int(aJoints[k] + 0.5);
      addJoint(row, joint, w * weight * (1.0 - next), r0, r1, r2);
      if (next > 0.0) addJoint(row + 1, joint, w * weight * next, r0, r1, r2);
      if (weight < 1.0) addJoint(fadeRow, joint, w * (1.0 - weight), r0, r1, r2);
    }
    p = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
  }
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  if (uSways) {
    // Foliage leans in the wind, more toward the top.
    float w = sin(uTime * 1.1 + iM3.x * 0.13 + iM3.z * 0.07) * 0.012 + sin(uTime * 2.3 + iM3.z) * 0.004;
    p.x += w * p.y * p.y * 0.3;
  }
  vec4 world = M * p;
  vWorld = world.xyz;
  vNormal = vec3(0.0, 1.0, 0.0);
  vColor = aColor * iTint.rgb;
  vAlpha = iTint.a;
  // Looked up a little toward the sun, so a face never shadows itself.
  vShadow = uShadowViewProj * vec4(world.xyz + uSunDir * 0.12, 1.0);
  gl_Position = uViewProj * world;
}
)";

}  // namespace backends::shaders
