// The OpenGL entry points the renderer calls: OpenGL ES 3.0 / WebGL 2 in the browser, the same
// subset of desktop OpenGL 3.3 core through epoxy elsewhere.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>

namespace backends {

/// A byte offset into the bound buffer, as glVertexAttribPointer takes it: a pointer by the API's
/// old convention.
inline const void* bufferOffset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): the API's own form
}

/// The first line of every shader: the renderer's GLSL is written to GLSL ES 3.00, which the
/// desktop's GLSL 3.30 also accepts.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersion = "#version 300 es\n";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
#endif

}  // namespace backends
