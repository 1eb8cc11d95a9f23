/*
 * Draws a frame's render list with OpenGL: a shadow map, the instanced world, sky, water,
 * particles and last the view layer on top. `init` has to succeed before `draw`, which first
 * brings the uploaded meshes in line with the list and then runs the passes in a fixed order, each
 * relying on the depth and GL state the one before it left. Static batches go through one shared
 * instance buffer, skinned ones through SkinnedRenderer, and both take their light from
 * setLighting. The GL context must be current for all of this, the destructor included.
 */
#include "backends/gl/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "backends/gl/gl_api.h"
#include "backends/gl/shader_program.h"
#include "backends/gl/shading_glsl.h"
#include "backends/gl/skinned_renderer.h"
#include "backends/gl/world_shaders.h"

namespace backends {

using presentation::Layer;
using presentation::RenderList;

namespace {

// Texels along a side of the tiling noise the ground and the water read.
constexpr int kNoiseSize = 128;

// Smooth noise across the texture from a lattice of `cells` a side, wrapping at its edges so the
// texture tiles.
float tilingNoise(int x, int y, int cells, uint32_t salt) {
  // Texels per lattice cell: with 4 cells the step is 32, so x = 40 lies at 1.25, a quarter of the
  // way across cell 1.
  const float step = static_cast<float>(kNoiseSize) / static_cast<float>(cells);
  float fx = static_cast<float>(x) / step, fy = static_cast<float>(y) / step;
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  // Eases the blend so that its slope is zero at the lattice points and no creases show there:
  // 0.25 becomes about 0.156.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  auto at = [&](int i, int j) {
    // The modulo makes the column past the last one read column 0 again, which is what joins the
    // edges. The arithmetic has to stay unsigned, since it relies on wrapping round.
    uint32_t h = static_cast<uint32_t>(i % cells) * 374761393u + static_cast<uint32_t>(j % cells) * 668265263u +
                 salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
  };
  float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Four channels of tiling noise, each a few octaves from its own lattice: red the broadest,
// alpha the finest.
std::vector<unsigned char> noiseTexels() {
  std::vector<unsigned char> texels(static_cast<size_t>(kNoiseSize) * kNoiseSize * 4);
  // Each octave doubles the cells, so the finest lattices are 16, 32, 64 and 64. All divide
  // kNoiseSize evenly, which keeps a cell a whole number of texels. Blue and alpha share their
  // sizes and differ by salt.
  const int base[4] = {4, 8, 16, 16};
  for (int y = 0; y < kNoiseSize; ++y)
    for (int x = 0; x < kNoiseSize; ++x)
      for (int c = 0; c < 4; ++c) {
        // `norm` sums the octave weights, 1 + 0.5 + 0.25 = 1.75; dividing by it keeps the value in
        // 0..1 and so within a byte.
        float v = 0.0f, amp = 1.0f, norm = 0.0f;
        for (int o = 0, cells = base[c]; o < 3; ++o, cells *= 2, amp *= 0.5f)
          v += amp * tilingNoise(x, y, cells, static_cast<uint32_t>(c * 13 + o)), norm += amp;
        texels[(static_cast<size_t>(y) * kNoiseSize + x) * 4 + c] =
            static_cast<unsigned char>(std::lround(v / norm * 255.0f));
      }
  return texels;
}

}  // namespace

// The GL objects the renderer owns besides its meshes; a name of 0 means not created. `shadowSize`
// stays 0 unless a complete shadow framebuffer exists, and the passes test it to know whether
// there is a map.
struct WorldRenderer::Gpu {
  ShaderProgram model, shadow, sky, effect, ground, water;
  unsigned instanceVbo = 0, skyVao = 0, effectVao = 0, effectVbo = 0;
  unsigned shadowFbo = 0, shadowTexture = 0, noiseTexture = 0;
  int shadowSize = 0;
};

// One uploaded mesh. It owns its vertex array and buffer and deletes them when it is destroyed, so
// erasing it from the map frees the GPU memory. `surface` decides which pass and shader draw it.
struct WorldRenderer::Mesh {
  unsigned vao = 0, vbo = 0;
  int vertexCount = 0;
  Surface surface = Surface::Model;
  ~Mesh() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

WorldRenderer::WorldRenderer() : gpu_(std::make_unique<Gpu>()), skinned_(std::make_unique<SkinnedRenderer>()) {}

WorldRenderer::~WorldRenderer() {
  meshes_.clear();
  // Names still at 0 were never generated, so a renderer whose `init` failed early is torn down
  // the same way.
  if (gpu_->instanceVbo) glDeleteBuffers(1, &gpu_->instanceVbo);
  if (gpu_->effectVbo) glDeleteBuffers(1, &gpu_->effectVbo);
  if (gpu_->skyVao) glDeleteVertexArrays(1, &gpu_->skyVao);
  if (gpu_->effectVao) glDeleteVertexArrays(1, &gpu_->effectVao);
  if (gpu_->shadowFbo) glDeleteFramebuffers(1, &gpu_->shadowFbo);
  if (gpu_->shadowTexture) glDeleteTextures(1, &gpu_->shadowTexture);
  if (gpu_->noiseTexture) glDeleteTextures(1, &gpu_->noiseTexture);
}

// The static meshes are uploaded again by the next `sync`, which finds their slots empty.
void WorldRenderer::dropMeshes() {
  meshes_.clear();
  skinned_->drop();
}

// Keeps a pointer to `figures`, which must therefore outlive the renderer. Programs are built
// before the buffers and textures, so a failed build returns with those names still 0 and `error`
// telling which shader it was.
bool WorldRenderer::init(int shadowSize, DrawFigures& figures, std::string& error) {
  figures_ = &figures;
  const std::string lit = shaders::litFragment(shaders::kLitFs), ground = shaders::litFragment(shaders::kGroundFs),
                    water = shaders::litFragment(shaders::kWaterFs), sky = shaders::litFragment(shaders::kSkyFs);
  if (!gpu_->model.build(shaders::kModelVs, lit.c_str(), error)) return error = "model shader: " + error, false;
  if (!gpu_->ground.build(shaders::kSurfaceVs, ground.c_str(), error)) return error = "ground shader: " + error, false;
  if (!gpu_->water.build(shaders::kSurfaceVs, water.c_str(), error)) return error = "water shader: " + error, false;
  if (!gpu_->shadow.build(shaders::kModelVs, shaders::kShadowFs, error))
    return error = "shadow shader: " + error, false;
  if (!gpu_->sky.build(shaders::kSkyVs, sky.c_str(), error)) return error = "sky shader: " + error, false;
  if (!gpu_->effect.build(shaders::kEffectVs, shaders::kEffectFs, error))
    return error = "effect shader: " + error, false;
  if (!skinned_->init(figures, error)) return false;
  glGenBuffers(1, &gpu_->instanceVbo);
  // The sky is drawn without any vertex buffer, but a core profile still needs a vertex array
  // bound to draw.
  glGenVertexArrays(1, &gpu_->skyVao);
  glGenVertexArrays(1, &gpu_->effectVao);
  glGenBuffers(1, &gpu_->effectVbo);
  glBindVertexArray(gpu_->effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->effectVbo);
  glEnableVertexAttribArray(0);
  // Seven floats a vertex, position then colour with alpha, the layout drawParticles writes.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), bufferOffset(3 * sizeof(float)));
  glBindVertexArray(0);

  const std::vector<unsigned char> texels = noiseTexels();
  glGenTextures(1, &gpu_->noiseTexture);
  glBindTexture(GL_TEXTURE_2D, gpu_->noiseTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kNoiseSize, kNoiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // This filter reads the smaller levels, so the texture would be incomplete without the mipmaps
  // generated above.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);

  // A shadow map that cannot be made does not fail `init`: the size stays 0 and drawing goes on
  // without shadows.
  setShadowSize(shadowSize);
  return true;
}

void WorldRenderer::setShadowSize(int shadowSize) {
  // Compares with the size in effect, which is 0 after a failed attempt, so asking for the same
  // size again makes a new try.
  if (shadowSize == gpu_->shadowSize) return;
  if (gpu_->shadowFbo) glDeleteFramebuffers(1, &gpu_->shadowFbo);
  if (gpu_->shadowTexture) glDeleteTextures(1, &gpu_->shadowTexture);
  // Cleared before the new map is made, so that a size of 0 or a failure leaves shadows off.
  gpu_->shadowFbo = gpu_->shadowTexture = 0;
  gpu_->shadowSize = 0;
  if (shadowSize > 0) {
    // A depth texture compared in the sampler: the shader's taps get the hardware's filtered edge.
    glGenTextures(1, &gpu_->shadowTexture);
    glBindTexture(GL_TEXTURE_2D, gpu_->shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups past the border read the edge texel instead of wrapping to the far side of the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The sampler returns the outcome of "reference depth <= stored depth" rather than the depth
    // itself; linear filtering then blends the outcomes of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &gpu_->shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu_->shadowTexture, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing to and reading from colour buffers is turned off;
    // some GL versions call the framebuffer incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Recorded last and just on success, since drawShadowMap and setLighting take a size above 0
    // as proof of a usable map.
    if (complete) gpu_->shadowSize = shadowSize;
  }
}

// Uploads meshes on the first frame they are listed and frees those no longer listed. An entry
// without data counts as not listed.
void WorldRenderer::sync(const std::vector<presentation::MeshEntry>& meshes) {
  skinned_->sync(meshes);
  // Counts the entries with data. Each of them has a slot after the loop, so a map larger than
  // this count holds leftovers, and the search for them is skipped otherwise.
  size_t made = 0;
  for (const presentation::MeshEntry& e : meshes) {
    if (!e.data) continue;
    ++made;
    auto& slot = meshes_[e.id];
    // A known id keeps its buffer: vertices changed under the same id would not be uploaded.
    if (slot) continue;
    slot = std::make_unique<Mesh>();
    Mesh& m = *slot;
    const std::vector<presentation::Vertex>& v = e.data->vertices;
    m.vertexCount = static_cast<int>(v.size());
    // The presentation's own ground and water meshes are drawn by their own shaders.
    m.surface = e.model == "terrain" || e.model == "horizon" ? Surface::Ground
                : e.model == "river"                         ? Surface::River
                : e.model == "water"                         ? Surface::Pond
                                                             : Surface::Model;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(presentation::Vertex)), v.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(presentation::Vertex);
    auto attribute = [&](int index, int size, size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, bufferOffset(offset));
    };
    // Locations 0 to 4 hold the vertex's own data; they have to agree with the vertex shaders that
    // draw these meshes.
    attribute(0, 3, offsetof(presentation::Vertex, position));
    attribute(1, 3, offsetof(presentation::Vertex, normal));
    attribute(2, 3, offsetof(presentation::Vertex, color));
    attribute(3, 3, offsetof(presentation::Vertex, pivot));
    attribute(4, 1, offsetof(presentation::Vertex, bone));
    // Locations 5 to 9 advance once per instance: four for the columns of the world matrix and one
    // for the tint. drawBatches sets their pointers, since the data lies in the shared instance
    // buffer.
    for (int i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(5 + i);
      glVertexAttribDivisor(5 + i, 1);
    }
    glBindVertexArray(0);
  }
  // Meshes the list no longer names are gone for good (ids are never reused).
  if (meshes_.size() > made)
    std::erase_if(meshes_, [&](const auto& m) {
      return std::none_of(meshes.begin(), meshes.end(),
                          [&](const presentation::MeshEntry& e) { return e.id == m.first && e.data; });
    });
}

// Writes into the program in use, so `p.use()` must come first. GL ignores a uniform at location
// -1, so the same list serves programs that lack some of these.
void WorldRenderer::setLighting(const RenderList& list, const ShaderProgram& p) {
  const presentation::Lighting& l = list.lighting;
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(list.camera.viewProj));
  glUniformMatrix4fv(p.uniform("uShadowViewProj"), 1, GL_FALSE, glm::value_ptr(l.shadowViewProj));
  glUniform1f(p.uniform("uTime"), list.clock);
  glUniform3fv(p.uniform("uSunDir"), 1, glm::value_ptr(l.sunDirection));
  glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
  glUniform3fv(p.uniform("uCamPos"), 1, glm::value_ptr(list.camera.position));
  glUniform3fv(p.uniform("uSkyColor"), 1, glm::value_ptr(l.skyAmbient));
  glUniform3fv(p.uniform("uGroundColor"), 1, glm::value_ptr(l.groundAmbient));
  glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(l.fogColor));
  glUniform1f(p.uniform("uFogDensity"), l.fogDensity);
  glUniform1f(p.uniform("uFogStart"), l.fogStart);
  // Uniforms keep their values between frames, and the view pass changes some of them, so the
  // defaults are set again each time.
  glUniform1f(p.uniform("uFlash"), 0.0f);
  glUniform1f(p.uniform("uSpecular"), 0.0f);
  // One texel's width in the map's 0..1 coordinates, 1/2048 for a map of 2048; 0 stands for no
  // shadow map.
  glUniform1f(p.uniform("uShadowTexel"), gpu_->shadowSize > 0 ? 1.0f / float(gpu_->shadowSize) : 0.0f);
  glUniform1i(p.uniform("uShadowMap"), 0);
  glUniform1i(p.uniform("uNoise"), 1);
  glUniform3fv(p.uniform("uZenith"), 1, glm::value_ptr(l.zenith));
  glUniform1f(p.uniform("uPond"), 0.0f);
  // The units match the sampler numbers set above. Unit 0 is left active, which the unbinding at
  // the end of `draw` counts on.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gpu_->noiseTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu_->shadowTexture);
}

// Draws each matching batch with one instanced call; `p` must already be in use. In the lit World
// passes `ground` picks either the ground meshes or all the others; the shadow pass and the other
// layers ignore it.
void WorldRenderer::drawBatches(const RenderList& list, const ShaderProgram& p, Layer layer, bool shadowPass,
                                bool ground) {
  // Attribute pointers take the buffer bound at the time they are set. Binding a vertex array
  // leaves this binding alone, so once before the loop is enough.
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceVbo);
  const int pond = p.uniform("uPond");
  for (const presentation::Batch& b : list.batches) {
    if (b.layer != layer || b.instances.empty() || (shadowPass && !b.castsShadow)) continue;
    auto it = meshes_.find(b.mesh);
    // A batch whose mesh has no upload here, or no vertices, is skipped.
    if (it == meshes_.end() || it->second->vertexCount <= 0) continue;
    if (layer == Layer::World && !shadowPass && (it->second->surface == Surface::Ground) != ground) continue;
    // Set for each batch because river and pond go through the same water shader.
    if (pond >= 0) glUniform1f(pond, it->second->surface == Surface::Pond ? 1.0f : 0.0f);
    // The staging vector is reused from batch to batch, so it seldom has to allocate once it has
    // grown.
    staging_.resize(b.instances.size());
    for (size_t i = 0; i < b.instances.size(); ++i) {
      const presentation::Instance& in = b.instances[i];
      GpuInstance& g = staging_[i];
      std::memcpy(g.model, glm::value_ptr(in.world), sizeof g.model);
      std::memcpy(g.tint, glm::value_ptr(in.tint), sizeof g.tint);
    }
    // Giving the buffer new storage for each batch lets the driver keep the old contents for draws
    // still under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(GpuInstance)), staging_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(it->second->vao);
    const GLsizei stride = sizeof(GpuInstance);
    // A matrix attribute takes four locations, one column of four floats each, 16 bytes apart.
    // They are set anew for each batch since the mesh's vertex array stores them.
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(sizeof(float) * 4 * i));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(GpuInstance, tint)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, it->second->vertexCount, static_cast<GLsizei>(b.instances.size()));
    ++figures_->calls;
    // Vertices are a plain triangle list: 300 of them in 10 instances count as 1000 triangles. The
    // shadow pass counts too.
    figures_->triangles += it->second->vertexCount / 3 * static_cast<int>(b.instances.size());
  }
  glBindVertexArray(0);
}

// Renders the depth of shadow casters as the sun sees them. It leaves its own framebuffer and
// viewport bound, which `draw` replaces right after.
void WorldRenderer::drawShadowMap(const RenderList& list) {
  if (!gpu_->shadowSize) return;
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_->shadowFbo);
  glViewport(0, 0, gpu_->shadowSize, gpu_->shadowSize);
  // Clearing obeys the depth mask, so the passes that turn depth writes off, drawSky and
  // drawParticles, turn them on again when they finish.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  // Pushed back a little so that lit faces do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first number scales with the slope of the face, the second is a constant step, so faces at
  // a grazing angle to the sun are pushed further.
  glPolygonOffset(1.5f, 4.0f);
  gpu_->shadow.use();
  glUniformMatrix4fv(gpu_->shadow.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(list.lighting.shadowViewProj));
  glUniform1f(gpu_->shadow.uniform("uTime"), list.clock);
  drawBatches(list, gpu_->shadow, Layer::World, true);
  // Skinned meshes need a vertex shader of their own, so a second program gets the same matrix and
  // clock to land in the same map.
  if (skinned_->draws(list, Layer::World)) {
    const ShaderProgram& p = skinned_->shadow();
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(list.lighting.shadowViewProj));
    glUniform1f(p.uniform("uTime"), list.clock);
    skinned_->draw(list, Layer::World, true, p);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldRenderer::drawSky(const RenderList& list) {
  const presentation::Lighting& l = list.lighting;
  // Only where the world left the depth at the far plane: no sky is shaded under the ground.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth equals the far plane, so the sky would fail a strict GL_LESS there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  gpu_->sky.use();
  // Takes points on the screen back into the world, which gives the shader a view direction for
  // each pixel.
  glm::mat4 inv = glm::inverse(list.camera.viewProj);
  glUniformMatrix4fv(gpu_->sky.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(gpu_->sky.uniform("uZenith"), 1, glm::value_ptr(l.zenith));
  glUniform3fv(gpu_->sky.uniform("uHorizon"), 1, glm::value_ptr(l.horizon));
  glUniform3fv(gpu_->sky.uniform("uFogColor"), 1, glm::value_ptr(l.fogColor));
  glUniform3fv(gpu_->sky.uniform("uSunDir"), 1, glm::value_ptr(l.sunDirection));
  glUniform3fv(gpu_->sky.uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
  // No shadow map is read for the sky, whose shader is put together by litFragment like the lit
  // ones.
  glUniform1f(gpu_->sky.uniform("uShadowTexel"), 0.0f);
  glUniform1f(gpu_->sky.uniform("uCloudCover"), l.cloudCover);
  glUniform1f(gpu_->sky.uniform("uTime"), list.clock);
  glBindVertexArray(gpu_->skyVao);
  // Three vertices without attributes: the vertex shader works out their positions itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++figures_->calls;
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  // Restores what the water, the particles and the next frame's depth clear expect.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Blended, unlit round puffs (7 floats a vertex) in one draw call.
void WorldRenderer::drawParticles(const RenderList& list) {
  if (list.particles.empty()) return;
  std::vector<float>& v = effectVertices_;
  // Keeps the capacity, so a steady number of particles needs no new memory.
  v.clear();
  const glm::vec3 right = list.camera.right, up = list.camera.up;
  // Eight triangles a puff, 24 vertices or 168 floats.
  const int n = 8;
  for (const presentation::Particle& p : list.particles) {
    const glm::vec4 c = p.color;
    // Opaque at the middle, clear at the rim.
    for (int i = 0; i < n; ++i) {
      // Segment i = 1 runs from 45 to 90 degrees. The rim is spanned by the camera's right and up,
      // so the puff always faces the viewer.
      float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
      glm::vec3 e0 = p.position + (right * std::cos(a0) + up * std::sin(a0)) * p.size;
      glm::vec3 e1 = p.position + (right * std::cos(a1) + up * std::sin(a1)) * p.size;
      // Centre, then the two rim points; the alpha of 0 at the rim makes the puff fade outwards.
      v.insert(v.end(), {p.position.x, p.position.y, p.position.z, c.x,  c.y,  c.z,  c.w, e0.x, e0.y, e0.z, c.x,
                         c.y,          c.z,          0.0f,         e1.x, e1.y, e1.z, c.x, c.y,  c.z,  0.0f});
    }
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Puffs are still hidden by nearer things but write no depth, so overlapping ones do not cut
  // each other out. They blend in list order.
  glDepthMask(GL_FALSE);
  gpu_->effect.use();
  glUniformMatrix4fv(gpu_->effect.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(list.camera.viewProj));
  glBindVertexArray(gpu_->effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->effectVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 7));
  ++figures_->calls;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::draw(const RenderList& list, unsigned framebuffer, int width, int height) {
  // Comes before the passes, as both the shadow and the lit pass look their meshes up in the map.
  sync(list.meshes);
  // Both sides of each triangle are drawn, in the shadow map as well.
  glDisable(GL_CULL_FACE);
  drawShadowMap(list);
  // The shadow pass may have changed framebuffer and viewport. The target's depth is not cleared
  // here: the world is tested against what it already holds.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);

  gpu_->model.use();
  setLighting(list, gpu_->model);
  drawBatches(list, gpu_->model, Layer::World, false);
  if (skinned_->draws(list, Layer::World)) {
    skinned_->lit().use();
    setLighting(list, skinned_->lit());
    skinned_->draw(list, Layer::World, false, skinned_->lit());
  }
  // The ground after the models and the sky after both: what is hidden is never shaded.
  gpu_->ground.use();
  setLighting(list, gpu_->ground);
  drawBatches(list, gpu_->ground, Layer::World, false, true);
  drawSky(list);
  // Water comes after the sky so that everything seen through it is there to blend with. It still
  // writes depth, so particles behind its surface are hidden.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gpu_->water.use();
  setLighting(list, gpu_->water);
  drawBatches(list, gpu_->water, Layer::Water, false);
  glDisable(GL_BLEND);
  drawParticles(list);

  bool rifle =
      std::any_of(list.batches.begin(), list.batches.end(), [](const auto& b) { return b.layer == Layer::View; });
  if (rifle) {
    // Over the world so the rifle never sinks into a hillside; unfogged, out of the sun's map, with
    // a little fill light: it sits in the shade of the hunter.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Rigid parts and skinned parts use different programs but get the same treatment; the cast
    // gives both list entries one pointer type.
    for (const ShaderProgram* p : {static_cast<const ShaderProgram*>(&gpu_->model), &skinned_->lit()}) {
      p->use();
      setLighting(list, *p);
      // These overrides must follow setLighting, which has just written the world's values.
      glUniform1f(p->uniform("uFogDensity"), 0.0f);
      glUniform1f(p->uniform("uShadowTexel"), 0.0f);
      // The fill is 0.35 while less than 0.06 has passed since the shot and drops to 0.06 after
      // that.
      glUniform1f(p->uniform("uFlash"), list.view.sinceShot < 0.06f ? 0.35f : 0.06f);
      if (p == &gpu_->model)
        drawBatches(list, gpu_->model, Layer::View, false);
      else
        skinned_->draw(list, Layer::View, false, *p);
    }
  }
  // Takes the shadow map off unit 0, so the next frame does not render into a texture still bound
  // for reading.
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace backends
