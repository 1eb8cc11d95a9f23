// The OpenGL entry points the renderer calls: OpenGL ES 3.0 / WebGL 2 in the browser, the same
// subset of desktop OpenGL 3.3 core through epoxy elsewhere.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace backends {

/// The first line of every shader: the renderer's GLSL is written to GLSL ES 3.00, which the
/// desktop's GLSL 3.30 also accepts.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersion = "#version 300 es\n";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
#endif

}  // namespace backends
