/*
 * Uploads packed models to the GPU and draws them instanced, with the CPU choosing only rows and
 * blend weights in a texture of joint matrices that the vertex shader reads. init() must come
 * first, since it builds both programs and the shared instance buffer. sync() then matches the
 * uploaded models to a mesh list, and draw() finds them again by mesh id, passing over batches
 * whose id it does not hold. Each uploaded model keeps a pointer to the caller's PackedModel,
 * which has to stay alive until sync() finds the id unlisted or drop() is called.
 */
#include "backends/gl/skinned_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/gl_api.h"
#include "backends/gl/shader_program.h"
#include "backends/gl/shading_glsl.h"
#include "backends/gl/skinned_shaders.h"
#include "backends/gl/world_shaders.h"

namespace backends {

using presentation::Layer;
using presentation::PackedModel;
using presentation::RenderList;

struct SkinnedRenderer::Gpu {
  ShaderProgram lit, shadow;
  // One buffer serves the instances of every model: draw() refills it for each batch.
  unsigned instanceVbo = 0;
  std::string litFs;
};

struct SkinnedRenderer::Model {
  // Borrowed, not owned: draw() still reads the levels, clips, offset and scale from here after
  // the upload.
  const PackedModel* data = nullptr;
  bool sways = false;
  unsigned vao = 0, vbo = 0, ebo = 0, bones = 0;
  // Names left at zero were never made, as with the bone texture of a model without joints. The GL
  // context must still be current.
  ~Model() {
    if (bones) glDeleteTextures(1, &bones);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

SkinnedRenderer::SkinnedRenderer() : gpu_(std::make_unique<Gpu>()) {}

SkinnedRenderer::~SkinnedRenderer() {
  models_.clear();
  if (gpu_->instanceVbo) glDeleteBuffers(1, &gpu_->instanceVbo);
}

const ShaderProgram& SkinnedRenderer::lit() const { return gpu_->lit; }
const ShaderProgram& SkinnedRenderer::shadow() const { return gpu_->shadow; }

void SkinnedRenderer::drop() { models_.clear(); }

bool SkinnedRenderer::init(DrawFigures& figures, std::string& error) {
  figures_ = &figures;
  // The define has to precede the shared source that may test it; ShaderProgram puts the version
  // line in front of both.
  gpu_->litFs = "#define FACETS\n" + shaders::litFragment(shaders::kLitFs);
  if (!gpu_->lit.build(shaders::kSkinnedVs, gpu_->litFs.c_str(), error))
    return error = "skinned model shader: " + error, false;
  // The same vertex shader as the lit pass, so a shadow is posed by the same code as the model
  // that casts it.
  if (!gpu_->shadow.build(shaders::kSkinnedVs, shaders::kShadowFs, error))
    return error = "skinned shadow shader: " + error, false;
  glGenBuffers(1, &gpu_->instanceVbo);
  return true;
}

void SkinnedRenderer::sync(const std::vector<presentation::MeshEntry>& meshes) {
  size_t packed = 0;
  for (const presentation::MeshEntry& e : meshes) {
    if (!e.packed) continue;
    ++packed;
    auto& slot = models_[e.id];
    // An id already uploaded is left as it is, so changed data under the same id is not picked up
    // until the old model has been dropped.
    if (slot) continue;
    slot = std::make_unique<Model>();
    Model& m = *slot;
    const PackedModel& d = *e.packed;
    m.data = &d;
    m.sways = e.sways;
    const size_t n = d.vertexCount;
    const bool skinned = d.bones > 0;
    // One buffer: positions, colours, then joints and weights.
    const size_t colorAt = n * 6, jointAt = colorAt + n * 3, weightAt = jointAt + n * 4;
    // The blocks lie end to end. For 100 skinned vertices, colours start at byte 600, joints at
    // 900 and weights at 1300, 1700 bytes in total; without bones the buffer ends at 900.
    std::vector<uint8_t> bytes(skinned ? weightAt + n * 4 : jointAt);
    std::memcpy(bytes.data(), d.positions.data(), n * 6);
    std::memcpy(bytes.data() + colorAt, d.colors.data(), n * 3);
    if (skinned) {
      std::memcpy(bytes.data() + jointAt, d.joints.data(), n * 4);
      std::memcpy(bytes.data() + weightAt, d.weights.data(), n * 4);
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Normalised, so the shader sees 0 to 1 and restores model units with uOffset + uScale * aPos.
    glVertexAttribPointer(0, 3, GL_UNSIGNED_SHORT, GL_TRUE, 6, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_UNSIGNED_BYTE, GL_TRUE, 3, bufferOffset(colorAt));
    if (skinned) {
      glEnableVertexAttribArray(2);
      // Joint numbers must arrive unscaled (7 as 7.0), while the weights below are normalised, 255
      // becoming 1.0.
      glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_FALSE, 4, bufferOffset(jointAt));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, bufferOffset(weightAt));
    }
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 2), d.indices.data(),
                 GL_STATIC_DRAW);
    // Slots 5 to 10 advance once per instance. Their pointers are set in draw(), once the instance
    // data is in place.
    for (int i = 0; i < 6; ++i) {
      glEnableVertexAttribArray(5 + i);
      glVertexAttribDivisor(5 + i, 1);
    }
    // The vertex array is released first because it records the index buffer binding; in the other
    // order the model would lose its indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (skinned) {
      glGenTextures(1, &m.bones);
      glBindTexture(GL_TEXTURE_2D, m.bones);
      // The default minifying filter expects mipmaps, and without them the texture would be
      // incomplete and unreadable. Nearest also suits 32-bit floats, which GLSL ES 3.00 hardware
      // need not filter.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, d.bones * 3, d.rows, 0, GL_RGBA, GL_FLOAT, d.palette.data());
      glBindTexture(GL_TEXTURE_2D, 0);
    }
  }
  // With unique ids, each listed packed entry has a model by now, so only a larger map can hold
  // stale ones. The search through the list is skipped otherwise.
  if (models_.size() > packed)
    std::erase_if(models_, [&](const auto& m) {
      return std::none_of(meshes.begin(), meshes.end(),
                          [&](const presentation::MeshEntry& e) { return e.id == m.first && e.packed; });
    });
}

bool SkinnedRenderer::draws(const RenderList& list, Layer layer) const {
  for (const presentation::Batch& b : list.batches)
    if (b.layer == layer && !b.instances.empty() && models_.count(b.mesh)) return true;
  return false;
}

void SkinnedRenderer::draw(const RenderList& list, Layer layer, bool shadowPass, const ShaderProgram& p) {
  // Locations are asked for on each call because the program differs between the passes. It must
  // already be in use, since glUniform acts on the current program.
  const int offsetAt = p.uniform("uOffset"), scaleAt = p.uniform("uScale"), skinnedAt = p.uniform("uSkinned");
  const int swaysAt = p.uniform("uSways");
  glUniform1i(p.uniform("uBones"), 1);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceVbo);
  for (const presentation::Batch& b : list.batches) {
    if (b.layer != layer || b.instances.empty() || (shadowPass && !b.castsShadow)) continue;
    auto it = models_.find(b.mesh);
    if (it == models_.end()) continue;
    const Model& m = *it->second;
    const PackedModel& d = *m.data;
    if (d.levels.empty()) continue;
    // A level out of range falls to the nearest one: with three levels, 5 gives level 2 and -1
    // gives level 0.
    const PackedModel::Level& level = d.levels[static_cast<size_t>(std::clamp(b.level, 0, int(d.levels.size()) - 1))];
    staging_.resize(b.instances.size());
    for (size_t i = 0; i < b.instances.size(); ++i) {
      const presentation::Instance& in = b.instances[i];
      GpuInstance& g = staging_[i];
      std::memcpy(g.model, glm::value_ptr(in.world), sizeof g.model);
      std::memcpy(g.tint, glm::value_ptr(in.tint), sizeof g.tint);
      const presentation::Pose& pose = in.pose;
      // A clip's frames from its first row; the rest pose is row 0.
      auto row = [&](int track, float frame, float& next) {
        next = 0.0f;
        if (track < 0 || track >= static_cast<int>(d.clips.size())) return 0.0f;
        const PackedModel::Clip& c = d.clips[static_cast<size_t>(track)];
        // With firstRow 40 and 30 frames, frame 12.25 gives row 52 and a share of 0.25. Frame 35
        // is held at 29, giving row 69 and a share of 0, so the shader never blends into the next
        // clip's rows. A clip needs at least one frame.
        float f = std::clamp(frame, 0.0f, static_cast<float>(c.frames - 1));
        float whole = std::floor(f);
        next = f - whole;
        return static_cast<float>(c.firstRow) + whole;
      };
      float next = 0.0f, unused = 0.0f;
      // This call also fills `next`, so it has to run before the share is stored.
      g.anim[0] = row(pose.track, pose.frame, next);
      g.anim[1] = next;
      bool fading = pose.fadeTrack >= 0 && pose.fade < 1.0f;
      // The fading clip is held to a whole frame and its share discarded, which saves the shader a
      // second set of fetches for it.
      g.anim[2] = fading ? std::round(row(pose.fadeTrack, pose.fadeFrame, unused)) : 0.0f;
      // A weight of 1 makes the shader skip the fading clip altogether.
      g.anim[3] = fading ? std::clamp(pose.fade, 0.0f, 1.0f) : 1.0f;
    }
    // Fresh storage for each batch, so draws already issued keep the instances they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(GpuInstance)), staging_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(m.vao);
    const GLsizei stride = sizeof(GpuInstance);
    // The pointers capture the buffer bound to GL_ARRAY_BUFFER, here the instance buffer. The
    // matrix columns sit at bytes 0, 16, 32 and 48, the tint at 64 and the animation at 80, in a
    // stride of 96.
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(sizeof(float) * 4 * i));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(GpuInstance, tint)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(GpuInstance, anim)));
    glUniform3fv(offsetAt, 1, glm::value_ptr(d.offset));
    glUniform3fv(scaleAt, 1, glm::value_ptr(d.scale));
    glUniform1i(skinnedAt, d.bones > 0 ? 1 : 0);
    glUniform1i(swaysAt, m.sways ? 1 : 0);
    // Unit 1 matches the uBones value set above; unit 0 is made active again for code that binds
    // textures without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m.bones);
    glActiveTexture(GL_TEXTURE0);
    // Indices are 16 bits wide, so a level starting at index 300 begins at byte 600.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(level.count), GL_UNSIGNED_SHORT,
                            bufferOffset(level.first * 2), static_cast<GLsizei>(b.instances.size()));
    ++figures_->calls;
    // A level of 900 indices drawn for 20 instances counts as 6000 triangles.
    figures_->triangles += static_cast<int>(level.count / 3) * static_cast<int>(b.instances.size());
  }
  glBindVertexArray(0);
}

}  // namespace backends
