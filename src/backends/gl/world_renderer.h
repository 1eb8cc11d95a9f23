// The 3D part of a frame: sky, terrains, instanced models posed from their clips, water, the
// bullets, impact dust and the first-person rifle with its muzzle flash.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gl/mesh_data.h"
#include "backends/gl/model_library.h"
#include "backends/gl/shader_program.h"

namespace engine {
class Engine;
class SceneObject;
class Camera;
class Terrain;
}  // namespace engine

namespace backends {

/// The camera a frame is drawn from.
struct FrameView {
  engine::Camera* camera = nullptr;
  engine::SceneObject* cameraObject = nullptr;
  glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  glm::vec3 position{0.0f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  float fieldOfView = 60.0f;
  int width = 1, height = 1;
};

/// The enabled camera of highest depth on an active object; false when there is none.
bool findView(engine::Engine& engine, int width, int height, FrameView& out);

/// What the world pass saw that the overlays need.
struct WorldState {
  /// The player holds a rifle in view (not put away).
  bool armed = false;
  bool zoomed = false;
  /// The action camera follows a bullet.
  bool bulletView = false;
  /// Seconds since the last shot (large when none).
  float sinceShot = 100.0f;
  int instances = 0;
};

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  bool init(std::string& error);
  /// Draw the world from `view`; `dt` is the unscaled frame time (effects fade on it).
  WorldState draw(engine::Engine& engine, const FrameView& view, float dt);

 private:
  struct Gpu;
  struct Mesh;
  struct Batch;
  struct TerrainMesh;
  struct Particle {
    glm::vec3 position, velocity;
    glm::vec4 color;
    float size, life, maxLife;
  };
  Mesh& mesh(const std::string& name);
  Mesh upload(const MeshData& data);
  void drawBatches(std::vector<Batch*>& batches, const FrameView& view, bool blend);
  void drawTerrains(engine::Engine& engine, const FrameView& view);
  void trackBullets(engine::Engine& engine, float dt);
  void drawEffects(const FrameView& view, float dt);
  void setLighting(engine::Engine& engine, const FrameView& view, const ShaderProgram& p);
  void spawnDust(glm::vec3 at, glm::vec3 color, int count);
  void spawnImpact(glm::vec3 at);
  /// Soft dark discs on the ground under the animals and birds, so they stand on it.
  void drawShadows(const FrameView& view);
  void drawEffectTriangles(const FrameView& view, const std::vector<float>& vertices, bool decal);
  std::vector<glm::vec4> shadows_;  // ground point and radius
  /// Seconds each dead body has been on screen: it topples over in its first moments.
  std::unordered_map<uint64_t, float> deadAge_;

  std::unique_ptr<Gpu> gpu_;
  std::map<std::string, std::unique_ptr<Mesh>> resolvedMeshes_;  // by resolved name (+ dead)
  std::map<std::string, Mesh*> meshes_;                          // by model name as scenes give it
  std::unordered_map<const engine::Terrain*, std::unique_ptr<TerrainMesh>> terrains_;
  std::vector<Particle> particles_;
  struct TrackedBullet {
    uint64_t objectId;
    glm::vec3 last;
    bool hit;
  };
  std::vector<TrackedBullet> bullets_;
  int lastShots_ = -1;
  const void* lastRifle_ = nullptr;
  float sinceShot_ = 100.0f;
  float recoil_ = 0.0f;
  double clock_ = 0.0;
  glm::vec3 muzzle_{0.0f};
};

}  // namespace backends
