/*
 * Gives the world an offscreen colour texture and depth buffer to be drawn into, then paints that
 * texture over the window. Call init() once, then begin() before the world's draws and finish()
 * after them. The target is kept from frame to frame and remade when the asked size differs.
 */
#include "backends/gl/scaled_target.h"

#include "backends/gl/gl_api.h"
#include "backends/gl/shader_program.h"

namespace backends {

namespace {

// One triangle larger than the screen, made from gl_VertexID without a vertex buffer: ids 0, 1 and
// 2 give (-1,-1), (3,-1) and (-1,3). Clipping leaves the window, where vUv runs from 0 to 1.
const char* kVs = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kFs = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uPicture, vUv); }
)";

}  // namespace

struct ScaledTarget::Gpu {
  ShaderProgram stretch;
  unsigned vao = 0, fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  // Frees what depends on the size; the shader and vertex array stay for the next target.
  void release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
  }
};

ScaledTarget::ScaledTarget() : gpu_(std::make_unique<Gpu>()) {}

ScaledTarget::~ScaledTarget() {
  gpu_->release();
  if (gpu_->vao) glDeleteVertexArrays(1, &gpu_->vao);
}

bool ScaledTarget::init(DrawFigures& figures, std::string& error) {
  figures_ = &figures;
  if (!gpu_->stretch.build(kVs, kFs, error)) return error = "stretch shader: " + error, false;
  // Stays empty, but a core profile refuses to draw with no vertex array bound.
  glGenVertexArrays(1, &gpu_->vao);
  return true;
}

unsigned ScaledTarget::begin(int width, int height) {
  Gpu& g = *gpu_;
  if (g.fbo && (g.width != width || g.height != height)) g.release();
  if (!g.fbo) {
    glGenTextures(1, &g.color);
    glBindTexture(GL_TEXTURE_2D, g.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      g.release();
      return 0;
    }
    // The size is stored after success, so a failed attempt leaves fbo at 0 and the next begin()
    // tries again.
    g.width = width, g.height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(0, 0, width, height);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return g.fbo;
}

void ScaledTarget::finish(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Depth testing could reject the triangle, and blending would mix in the texture's alpha. Both
  // stay off afterwards.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  gpu_->stretch.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu_->color);
  glUniform1i(gpu_->stretch.uniform("uPicture"), 0);
  glBindVertexArray(gpu_->vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++figures_->calls;
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace backends
