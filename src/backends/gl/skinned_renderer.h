// The models of the pack (presentation::PackedModel) on the GPU: each one's quantised vertices,
// its levels of detail in one index buffer and its clips' frames in a bone texture; drawn
// instanced, a level of a model a call, skinned in the vertex shader (skinned_shaders.h). The
// world renderer sets the frame's light on its programs and asks it to draw a layer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "presentation/render_list.h"

namespace backends {

class ShaderProgram;
struct DrawFigures;

class SkinnedRenderer {
 public:
  SkinnedRenderer();
  ~SkinnedRenderer();
  SkinnedRenderer(const SkinnedRenderer&) = delete;
  SkinnedRenderer& operator=(const SkinnedRenderer&) = delete;

  /// Needs a current GL context; `figures` counts the draws.
  bool init(DrawFigures& figures, std::string& error);
  /// Uploads the listed packed models not seen before and frees those no longer listed.
  void sync(const std::vector<presentation::MeshEntry>& meshes);
  /// The programs of the lit and the shadow pass, for the frame's light and cameras.
  const ShaderProgram& lit() const;
  const ShaderProgram& shadow() const;
  /// Whether a batch of the layer draws a packed model (the programs need setting up).
  bool draws(const presentation::RenderList& list, presentation::Layer layer) const;
  /// Draws the layer's batches of packed models with `program`, which is in use with its light set.
  void draw(const presentation::RenderList& list, presentation::Layer layer, bool shadowPass,
            const ShaderProgram& program);
  /// Forgets every model uploaded (the next list is another presenter's).
  void drop();

 private:
  struct Gpu;
  struct Model;
  std::unique_ptr<Gpu> gpu_;
  std::unordered_map<uint32_t, std::unique_ptr<Model>> models_;
  DrawFigures* figures_ = nullptr;
  struct GpuInstance {
    float model[16];
    float tint[4];
    float anim[4];  // the clip's row, the share of the next, the fading clip's row, the first's weight
  };
  std::vector<GpuInstance> staging_;
};

}  // namespace backends
