// The presentation layer: each frame it reads the scene once and writes the render list (the
// camera and the scope, the light, the models with their poses, the effects, the UI). It keeps what a
// picture needs between frames and the game does not: meshes, particles, the recoil, how long
// each body has been lying there. Headless; nothing here touches a GPU.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "presentation/clip_poses.h"
#include "presentation/crowd_drawing.h"
#include "presentation/effects.h"
#include "presentation/full_screen_ad.h"
#include "presentation/model_names.h"
#include "presentation/model_pack.h"
#include "presentation/render_list.h"
#include "presentation/render_quality.h"
#include "presentation/scene_index.h"
#include "presentation/terrain_mesh.h"
#include "presentation/text_layout.h"
#include "presentation/ui_layout.h"

namespace engine {
class Engine;
class River;
class Terrain;
}  // namespace engine

namespace presentation {

class Presenter {
 public:
  Presenter();
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  /// The list of the frame just stepped, for a `width` × `height` picture; `dt` is the unscaled
  /// time since the last list (effects fade and the recoil eases on it; 0 redraws the same moment).
  const RenderList& build(engine::Engine& engine, int width, int height, float dt);
  /// The last list built.
  const RenderList& list() const { return list_; }
  /// Where the last list's UI widgets sit: presses are found in it.
  const UiLayout& uiLayout() const { return ui_; }
  /// The font's metrics the UI's text is laid out with (none: the list carries no text).
  void setTextMetrics(TextMetrics metrics) {
    ui_.setTextMetrics(metrics);
    metrics_ = std::move(metrics);
  }
  /// The models to draw from (none: models are listed by name with nothing to draw). A new pack
  /// gives every model a new mesh id.
  void setModels(std::shared_ptr<const ModelPack> pack);
  /// What went wrong since the last call, each once: a model a scene names that the pack lacks.
  std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }

 private:
  struct Model;
  struct Seen;
  struct Frame;
  struct Built;
  Model& model(const std::string& name, int variant = 0);
  uint32_t terrainMesh(const engine::Terrain& terrain, const std::string& paletteNames,
                       const std::vector<const engine::River*>& rivers, const std::vector<Pond>& ponds);
  uint32_t riverMesh(const engine::River& river);
  /// The hills and ridges beyond a terrain, made again with its ground.
  uint32_t horizonMesh(const engine::Terrain& terrain, GroundPalette palette);
  void add(uint32_t mesh, Layer layer, bool castsShadow, const Instance& instance, int level = 0);
  void posePacked(const Model& me, const Seen& s, float deadAge, Pose& pose);
  int levelFor(const Model& me, const glm::mat4& world, const Camera& cam) const;
  void addViewRifle(const Frame& frame, const glm::mat4& cameraWorld);
  glm::mat4 rock(engine::Engine& engine, const glm::mat4& world);
  /// The migrating herds' instances, drawn from their arrays (presenter_crowds.cpp).
  void addCrowds(engine::Engine& engine, const Camera& camera);
  CrowdLook crowdLook(const std::string& name);

  RenderList list_;
  SceneIndex index_;
  UiLayout ui_;
  FullScreenAds fullScreenAds_;
  TextMetrics metrics_;
  ClipPoses poses_;
  Effects effects_;
  std::unordered_map<std::string, std::unique_ptr<Model>> byKey_;          // by what a name resolves to
  std::unordered_map<std::string, std::array<Model*, kVariants>> byName_;  // by name as scenes give it, and look
  std::unordered_map<const engine::Terrain*, std::unique_ptr<Built>> terrains_;
  std::unordered_map<const engine::River*, std::unique_ptr<Built>> rivers_;
  std::unordered_map<const engine::Terrain*, std::unique_ptr<Built>> horizons_;
  /// Seconds each dead body has been shown: its Death plays from its first.
  std::unordered_map<uint64_t, float> deadAge_;
  /// Seconds since each living animal was struck, while its Hit clip plays.
  std::unordered_map<uint64_t, float> hitAge_;
  std::vector<glm::vec3> strikes_;
  std::shared_ptr<const ModelPack> pack_;
  std::vector<std::string> problems_;
  uint32_t rifleMesh_ = 0;
  float pixelsAtOneMetre_ = 1.0f;
  std::vector<Instance> cover_, bushes_;
  struct CoverKey {
    const engine::Terrain* terrain = nullptr;
    size_t signature = 0;
    int cellX = 0, cellZ = 0, heading = 0;
    float density = -1.0f;
    bool operator==(const CoverKey&) const = default;
  };
  CoverKey coverKey_;
  QualitySettings quality_;
  std::vector<int> slots_;  // batch index by mesh id, layer and level, -1 for none this frame
  uint32_t nextMesh_ = 1;
  uint64_t lastEvent_ = 0;
  double clock_ = 0.0;
  /// The vehicle's last place and the way it has come, for its rocking.
  glm::vec3 rockLast_{0.0f};
  float rockTravel_ = 0.0f;
};

}  // namespace presentation
