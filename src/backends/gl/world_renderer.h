// The 3D part of a frame, drawn from the render list alone: the sun's shadow map, the sky, the
// world's batches posed by their clips, water, the effects, and the hunter's rifle over it all.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "presentation/render_list.h"

namespace backends {

class ShaderProgram;
class SkinnedRenderer;
struct DrawFigures;

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  /// Needs a current GL context. `shadowSize` is the shadow map's side in texels (0: no shadows).
  /// `figures` counts this part's draws; it outlives the renderer's use.
  bool init(int shadowSize, DrawFigures& figures, std::string& error);
  /// A new side for the shadow map (0: no shadows).
  void setShadowSize(int shadowSize);
  /// Draw the list's world into `framebuffer` (0: the window's), of `width` × `height` pixels.
  void draw(const presentation::RenderList& list, unsigned framebuffer, int width, int height);
  /// Forget every mesh uploaded: the next list is another presenter's, whose ids name other meshes.
  void dropMeshes();

 private:
  DrawFigures* figures_ = nullptr;
  struct Gpu;
  /// Which shader draws a mesh: the models', or the ground's and the water's own.
  enum class Surface { Model, Ground, River, Pond };
  struct Mesh;
  void sync(const std::vector<presentation::MeshEntry>& meshes);
  /// The batches of a layer; in the world's colour pass either the ground's or the models'.
  void drawBatches(const presentation::RenderList& list, const ShaderProgram& p, presentation::Layer layer,
                   bool shadowPass, bool ground = false);
  void drawShadowMap(const presentation::RenderList& list);
  void drawSky(const presentation::RenderList& list);
  void drawParticles(const presentation::RenderList& list);
  void setLighting(const presentation::RenderList& list, const ShaderProgram& p);

  std::unique_ptr<Gpu> gpu_;
  /// The models of the pack; this draws the triangles made by the presentation (ground, rivers).
  std::unique_ptr<SkinnedRenderer> skinned_;
  std::unordered_map<uint32_t, std::unique_ptr<Mesh>> meshes_;
  struct GpuInstance {
    float model[16];
    float tint[4];
  };
  std::vector<GpuInstance> staging_;
  std::vector<float> effectVertices_;
};

}  // namespace backends
