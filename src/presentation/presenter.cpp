#include "presentation/presenter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/river.h"
#include "platform/engine/script.h"
#include "platform/kit/action_camera.h"
#include "platform/kit/bullet.h"
#include "platform/kit/effect_events.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"
#include "platform/kit/scene_loader.h"
#include "presentation/ground_cover.h"
#include "presentation/horizon_mesh.h"
#include "presentation/lighting.h"
#include "presentation/overlays.h"
#include "presentation/place_hash.h"
#include "presentation/river_mesh.h"
#include "presentation/terrain_mesh.h"
#include "presentation/ui_items.h"

namespace presentation {

namespace {

// Translation × rotation × scale, put together directly rather than as two matrix products.
glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x, m[1] *= scale.y, m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

// The world matrix of a node below `parent`. A grouping node only shifts its children, and most
// nodes of a scene are one.
glm::mat4 childMatrix(const glm::mat4& parent, const engine::Transform& t) {
  if (t.plainOffset()) return glm::translate(parent, t.localPosition);
  return parent * trs(t.localPosition, t.localRotation, t.localScale);
}

// Frustum planes (a x + b y + c z + d >= 0 inside) from a view-projection matrix.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0], planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1], planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2], planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool sees(glm::vec3 c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

Camera cameraOf(const engine::Camera& cam, int width, int height) {
  Camera out;
  out.width = std::max(width, 1);
  out.height = std::max(height, 1);
  const engine::Transform& t = cam.object().transform();
  glm::quat rot = t.rotation();
  out.position = t.position();
  out.forward = rot * glm::vec3(0, 0, 1);
  out.right = rot * glm::vec3(1, 0, 0);
  out.up = rot * glm::vec3(0, 1, 0);
  out.fieldOfView = std::clamp(cam.fieldOfView, 1.0f, 170.0f);
  out.view = glm::inverse(glm::translate(glm::mat4(1.0f), out.position) * glm::mat4_cast(rot));
  float nearClip = std::max(cam.nearClip, 0.01f), farClip = std::max(cam.farClip, nearClip + 1.0f);
  // +z forward, +x right, +y up: a left-handed view.
  out.proj =
      glm::perspectiveLH_NO(glm::radians(out.fieldOfView), float(out.width) / float(out.height), nearClip, farClip);
  out.viewProj = out.proj * out.view;
  return out;
}

}  // namespace

struct Presenter::Model {
  uint32_t id = 0;
  ModelInfo info;
  MeshData data;
  glm::vec3 center{0.0f};
  float radius = 1.0f;
  bool posed() const {
    return !info.dead && (info.family == ModelFamily::Quadruped || info.family == ModelFamily::Bird);
  }
};

// A mesh made from a component's data (a terrain's heights, a river's course), made again when
// the data's signature changes.
struct Presenter::Built {
  uint32_t id = 0;
  size_t signature = 0;
  MeshData data;
};

// A model renderer met on the walk, with what the walk knew where it met it.
struct Presenter::Seen {
  const engine::ModelRenderer* renderer;
  glm::mat4 world;
  const engine::Animation* animation;       // the nearest on the object or above it
  const engine::SceneObject* cameraObject;  // the nearest object above with a camera
};

// One walk over the loaded scenes: every component the picture depends on, found by its class
// rather than by a search per kind.
struct Presenter::Walk {
  const engine::ClassInfo* modelClass = &engine::ModelRenderer::staticClass();
  const engine::ClassInfo* animationClass = &engine::Animation::staticClass();
  const engine::ClassInfo* cameraClass = &engine::Camera::staticClass();
  const engine::ClassInfo* terrainClass = &engine::Terrain::staticClass();
  const engine::ClassInfo* riverClass = &engine::River::staticClass();
  const engine::ClassInfo* bulletClass = &kit::Bullet::staticClass();
  const engine::ClassInfo* holderClass = &kit::GunHolder::staticClass();
  const engine::ClassInfo* actionClass = &kit::ActionCamera::staticClass();
  const engine::ClassInfo* loaderClass = &kit::SceneLoader::staticClass();

  std::vector<Seen> models;
  std::vector<const engine::Terrain*> terrains;
  std::vector<const engine::River*> rivers;
  std::vector<const kit::Bullet*> bullets;
  std::vector<const kit::ActionCamera*> actionCameras;
  std::vector<const kit::SceneLoader*> loaders;
  const engine::Camera* camera = nullptr;
  const kit::GunHolder* holder = nullptr;

  void visit(const engine::SceneObject* o, const glm::mat4& parent, const engine::Animation* animation,
             const engine::SceneObject* cameraObject) {
    if (!o->activeInHierarchy()) return;
    const glm::mat4 m = childMatrix(parent, o->transform());
    const engine::ModelRenderer* renderer = nullptr;
    bool hasCamera = false;
    for (const auto& c : o->components()) {
      if (c->destroyed_) continue;
      const engine::ClassInfo* k = &c->classInfo();
      if (k == modelClass) {
        if (!renderer && c->enabled()) renderer = static_cast<const engine::ModelRenderer*>(c.get());
      } else if (k == animationClass) {
        animation = static_cast<const engine::Animation*>(c.get());
      } else if (k == cameraClass) {
        hasCamera = true;
        auto* cam = static_cast<const engine::Camera*>(c.get());
        if (cam->enabled() && (!camera || cam->depth > camera->depth)) camera = cam;
      } else if (k == terrainClass) {
        if (c->enabled()) terrains.push_back(static_cast<const engine::Terrain*>(c.get()));
      } else if (k == riverClass) {
        if (c->enabled()) rivers.push_back(static_cast<const engine::River*>(c.get()));
      } else if (k == bulletClass) {
        bullets.push_back(static_cast<const kit::Bullet*>(c.get()));
      } else if (k == holderClass) {
        if (c->enabled()) holder = static_cast<const kit::GunHolder*>(c.get());
      } else if (k == actionClass) {
        actionCameras.push_back(static_cast<const kit::ActionCamera*>(c.get()));
      } else if (k == loaderClass) {
        loaders.push_back(static_cast<const kit::SceneLoader*>(c.get()));
      }
    }
    if (renderer && !renderer->model.empty()) models.push_back({renderer, m, animation, cameraObject});
    if (hasCamera) cameraObject = o;
    for (const engine::SceneObject* ch : o->children()) visit(ch, m, animation, cameraObject);
  }
};

Presenter::Presenter() = default;
Presenter::~Presenter() = default;

Presenter::Model& Presenter::model(const std::string& name, int variant) {
  auto it = byName_.find(name);
  if (it == byName_.end()) it = byName_.emplace(name, std::array<Model*, kVariants>{}).first;
  Model*& known = it->second[static_cast<size_t>(std::clamp(variant, 0, kVariants - 1))];
  if (known) return *known;
  // Names that mean the same model ("big_pine", "pine") share one mesh.
  ModelInfo info = ModelLibrary::resolve(name);
  if (ModelLibrary::varies(info)) info.variant = std::clamp(variant, 0, kVariants - 1);
  auto& owned = byKey_[(info.dead ? "dead_" : "") + info.resolved + (info.variant ? std::to_string(info.variant) : "")];
  if (!owned) {
    owned = std::make_unique<Model>();
    owned->id = nextMesh_++;
    owned->info = info;
    owned->data = ModelLibrary::build(info);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : owned->data.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    if (owned->data.vertices.empty()) lo = hi = glm::vec3(0.0f);
    owned->center = (lo + hi) * 0.5f;
    owned->radius = glm::length(hi - lo) * 0.5f + 0.3f;  // room for the poses
  }
  known = owned.get();
  return *owned;
}

uint32_t Presenter::terrainMesh(const engine::Terrain& t, const std::string& names,
                                const std::vector<const engine::River*>& rivers, const std::vector<Pond>& ponds) {
  GroundPalette palette = groundPalette(names);
  size_t sig = terrainSignature(t, palette);
  for (const engine::River* r : rivers) sig = sig * 31 + riverSignature(*r);
  for (const Pond& p : ponds)
    sig = sig * 31 + static_cast<size_t>(static_cast<long long>(p.centre.x * 10.0f) * 7 +
                                         static_cast<long long>(p.centre.y * 10.0f) * 13 +
                                         static_cast<long long>(p.radius * 10.0f));
  auto& slot = terrains_[&t];
  if (!slot || slot->signature != sig) {
    slot = std::make_unique<Built>();
    slot->id = nextMesh_++;
    slot->signature = sig;
    slot->data = presentation::terrainMesh(t, palette, rivers, ponds);
  }
  return slot->id;
}

uint32_t Presenter::horizonMesh(const engine::Terrain& t, GroundPalette palette) {
  const Built& ground = *terrains_.at(&t);
  auto& slot = horizons_[&t];
  if (!slot || slot->signature != ground.signature) {
    slot = std::make_unique<Built>();
    slot->id = nextMesh_++;
    slot->signature = ground.signature;
    slot->data = presentation::horizonMesh(t, palette);
  }
  return slot->id;
}

uint32_t Presenter::riverMesh(const engine::River& river) {
  size_t sig = riverSignature(river);
  auto& slot = rivers_[&river];
  if (!slot || slot->signature != sig) {
    slot = std::make_unique<Built>();
    slot->id = nextMesh_++;
    slot->signature = sig;
    slot->data = presentation::riverMesh(river);
  }
  return slot->id;
}

uint32_t Presenter::modelId(const std::string& name) { return model(name).id; }

void Presenter::add(uint32_t mesh, Layer layer, bool castsShadow, const Instance& instance) {
  size_t key = static_cast<size_t>(mesh) * 3 + static_cast<size_t>(layer);
  if (slots_.size() <= key) slots_.resize(key + 1, -1);
  int& slot = slots_[key];
  if (slot < 0) {
    slot = static_cast<int>(list_.batches.size());
    list_.batches.push_back({mesh, layer, castsShadow, {}});
  }
  list_.batches[static_cast<size_t>(slot)].instances.push_back(instance);
}

const RenderList& Presenter::build(engine::Engine& engine, int width, int height, float dt) {
  clock_ += dt;
  std::fill(slots_.begin(), slots_.end(), -1);
  list_.batches.clear();
  list_.meshes.clear();
  list_.scope.reset();
  list_.view = WorldView{};
  list_.clock = static_cast<float>(clock_);
  quality_ = settingsFor(engine.renderSettings());
  list_.shadowSize = quality_.shadowSize;
  list_.resolutionScale = quality_.resolutionScale;
  list_.width = std::max(width, 1);
  list_.height = std::max(height, 1);
  ui_.compute(engine, list_.width, list_.height);
  listUi(ui_, metrics_, list_.ui);

  Walk walk;
  for (const engine::SceneObject* r : engine.roots()) walk.visit(r, glm::mat4(1.0f), nullptr, nullptr);

  list_.overlays = overlaysOf(engine, walk.loaders, metrics_, list_.width, list_.height, fullScreenAds_);
  auto& events = engine.service<kit::EffectEvents>();
  effects_.take(events.since(lastEvent_));
  lastEvent_ = events.last();

  list_.hasCamera = walk.camera != nullptr;
  if (!list_.hasCamera) {
    effects_.advance(dt, list_.particles);
    list_.particles.clear();
    return list_;
  }
  const Camera& cam = list_.camera = cameraOf(*walk.camera, width, height);
  list_.lighting = lightingFor(engine.renderSettings(), cam, quality_.shadowSize);

  // The hunter's rifle and scope.
  const kit::Rifle* rifle = walk.holder ? walk.holder->current() : nullptr;
  // A rifle put away (behind the objective, the pause and the end panels) shows neither itself
  // nor its scope.
  if (rifle && !rifle->object().activeInHierarchy()) rifle = nullptr;
  bool playerView = walk.holder && walk.holder->camera == walk.camera;
  bool zoomed = rifle && rifle->zoomed && playerView;
  for (const kit::ActionCamera* a : walk.actionCameras)
    if (a->following() && a->camera == walk.camera) list_.view.bulletView = true;
  list_.view.armed = rifle && playerView;
  if (zoomed) {
    Scope scope;
    scope.fieldOfView = cam.fieldOfView;
    list_.scope = scope;
  }

  // The models: culled, posed from their clips; bodies topple; those under the camera are the
  // hunter's own (the rifle in hand).
  const engine::SceneObject* cameraObject = &walk.camera->object();
  Frustum frustum(cam.viewProj);
  std::vector<uint64_t> seenDead;
  bool viewModels = false;
  for (const Seen& s : walk.models) {
    Model* found = &model(s.renderer->model);
    if (found->info.family == ModelFamily::Terrain) continue;
    // A rock or a tree takes one of its looks by where it stands, the same on every visit.
    if (ModelLibrary::varies(found->info)) {
      const float h = placeHash(std::floor(s.world[3].x), std::floor(s.world[3].z));
      found = &model(s.renderer->model, static_cast<int>(h * kVariants));
    }
    Model& me = *found;
    bool own = s.cameraObject == cameraObject || &s.renderer->object() == cameraObject;
    // The renderer's pose offsets (a wounded animal's limp) ride on the object's own pose.
    glm::mat4 full = s.world * trs(s.renderer->poseShift, s.renderer->poseTilt, s.renderer->scale);
    float standing = 0.0f;
    if (me.info.dead) {
      // A new body starts upright and falls onto its side over 0.45 s, quickly at the end.
      auto [it, fresh] = deadAge_.try_emplace(s.renderer->object().id(), 0.0f);
      if (!fresh) it->second += dt;
      seenDead.push_back(s.renderer->object().id());
      float t = std::min(it->second / 0.45f, 1.0f);
      standing = 1.0f - t * t;
    }
    if (!own) {
      float maxScale =
          std::max({glm::length(glm::vec3(full[0])), glm::length(glm::vec3(full[1])), glm::length(glm::vec3(full[2]))});
      if (!frustum.sees(glm::vec3(full * glm::vec4(me.center, 1.0f)), me.radius * maxScale)) continue;
    }
    Instance inst;
    inst.world = full;
    if (standing > 0.0f)
      inst.world = full * glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>() * standing, glm::vec3(0, 0, 1));
    inst.tint = glm::vec4(s.renderer->color, me.info.family == ModelFamily::Water ? 0.78f : 1.0f);
    if (me.info.resolved == "pickup") inst.world = rock(engine, inst.world);
    if (me.posed()) {
      // Without a clip it idles on the presentation's own clock; the id staggers the herd.
      Pose& p = inst.pose;
      p.clip = PoseClip::Idle;
      float rate = 0.4f, t = static_cast<float>(clock_);
      if (s.animation && !s.animation->current().empty()) {
        const ClipPose& cp = poses_[s.animation->current()];
        p.clip = cp.clip, rate = cp.rate, t = s.animation->clipTime();
        if (s.animation->blend() < 1.0f && !s.animation->previous().empty()) {
          p.fadeFrom = poses_[s.animation->previous()].clip;
          p.fade = std::clamp(s.animation->blend(), 0.0f, 1.0f);
        }
      }
      p.phase = t * rate + static_cast<float>(s.renderer->object().id() % 97) * 0.173f;
    }
    Layer layer = own ? Layer::View : me.info.family == ModelFamily::Water ? Layer::Water : Layer::World;
    viewModels = viewModels || own;
    add(me.id, layer, layer == Layer::World, inst);
  }
  std::sort(seenDead.begin(), seenDead.end());
  std::erase_if(deadAge_,
                [&](const auto& e) { return !std::binary_search(seenDead.begin(), seenDead.end(), e.first); });

  // Bullets in flight, a little larger than life so that the bullet view has something to follow.
  for (const kit::Bullet* b : walk.bullets) {
    if (b->hit || b->finished()) continue;
    glm::vec3 at = b->object().transform().position();
    effects_.tracer(at, b->velocity);
    if (b->object().getComponent<engine::ModelRenderer>()) continue;
    glm::vec3 dir = glm::length(b->velocity) > 1e-3f ? glm::normalize(b->velocity) : glm::vec3(0, 0, 1);
    Instance inst;
    inst.world = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::lookRotation(dir)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
    add(model("bullet").id, Layer::World, false, inst);
  }

  // The ground, wet by the rivers and round the ponds.
  std::string names = engine.renderSettings().skyMaterial.name + " " + engine.activeSceneName();
  std::vector<Pond> ponds;
  for (const Seen& s : walk.models)
    if (const std::string& m = s.renderer->model; m == "water" || m == "pond" || m == "lake")
      ponds.push_back({glm::vec2(s.world[3].x, s.world[3].z), 0.5f * glm::length(glm::vec3(s.world[0]))});
  for (const engine::Terrain* t : walk.terrains) {
    if (t->resolution < 2) continue;
    std::string own = names;
    if (auto* mr = t->object().getComponent<engine::ModelRenderer>()) own = mr->model + " " + names;
    Instance inst;
    inst.world = glm::translate(glm::mat4(1.0f), t->position());
    add(terrainMesh(*t, own, walk.rivers, ponds), Layer::World, false, inst);
    add(horizonMesh(*t, groundPalette(own)), Layer::World, false, inst);
  }
  // The rivers, already in world space.
  for (const engine::River* r : walk.rivers)
    add(riverMesh(*r), Layer::Water, false, {glm::mat4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f), {}});
  std::erase_if(rivers_, [&](const auto& e) {
    return std::find(walk.rivers.begin(), walk.rivers.end(), e.first) == walk.rivers.end();
  });
  // Grass and bushes on the ground the hunter stands over.
  for (const engine::Terrain* t : walk.terrains) {
    if (t->resolution < 2 || !t->contains(cam.position)) continue;
    std::string own = names;
    if (auto* mr = t->object().getComponent<engine::ModelRenderer>()) own = mr->model + " " + names;
    // Placed again only when the hunter has moved a cell or turned an eighth of the way round:
    // between those the same tufts stand where they stood.
    CoverKey key{t,
                 terrains_[t]->signature,
                 static_cast<int>(std::floor(cam.position.x / 2.0f)),
                 static_cast<int>(std::floor(cam.position.z / 2.0f)),
                 static_cast<int>(std::floor(std::atan2(cam.forward.x, cam.forward.z) / 0.785398f)),
                 quality_.grassDensity};
    if (!(key == coverKey_)) {
      coverKey_ = key;
      cover_.clear();
      bushes_.clear();
      groundCover(*t, groundPalette(own), cam.position, cam.forward, quality_.grassDensity, cover_, bushes_);
      // Nothing grows in a river; only the stretches near the hunter can reach the cover.
      const std::vector<RiverReach> near =
          riversNear(walk.rivers, glm::vec2(cam.position.x, cam.position.z), kCoverRange);
      auto wet = [&](const Instance& i) { return bankWetness(near, glm::vec2(i.world[3].x, i.world[3].z)) >= 1.0f; };
      if (!near.empty()) std::erase_if(cover_, wet), std::erase_if(bushes_, wet);
    }
    for (const Instance& i : cover_) add(model("grass").id, Layer::World, false, i);
    for (const Instance& i : bushes_) add(model("bush").id, Layer::World, true, i);
    break;
  }
  auto gone = [&](const auto& e) {
    return std::find(walk.terrains.begin(), walk.terrains.end(), e.first) == walk.terrains.end();
  };
  std::erase_if(terrains_, gone);
  std::erase_if(horizons_, gone);

  // The hunter's rifle: the scene's own models under the camera, else one drawn here; it kicks
  // back on a shot and is out of sight through the scope and in the bullet view.
  list_.view.sinceShot = effects_.sinceShot();
  bool hidden = zoomed || list_.view.bulletView;
  glm::mat4 cameraWorld = glm::inverse(cam.view);
  if (playerView && rifle && !viewModels && !hidden) addViewRifle(walk, cameraWorld);
  float kick = effects_.recoil() * effects_.recoil();
  for (Batch& b : list_.batches) {
    if (b.layer != Layer::View) continue;
    if (viewModels && kick > 0.0f) {
      glm::mat4 inCamera = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -0.06f * kick)) *
                           glm::rotate(glm::mat4(1.0f), -0.05f * kick, glm::vec3(1, 0, 0));
      glm::mat4 k = cameraWorld * inCamera * cam.view;
      for (Instance& inst : b.instances) inst.world = k * inst.world;
    }
    if (!hidden && b.mesh == model("rifle").id && !b.instances.empty())
      effects_.muzzle(glm::vec3(b.instances.front().world * glm::vec4(0.0f, 0.01f, 1.12f, 1.0f)), cam.forward);
  }
  if (hidden) std::erase_if(list_.batches, [](const Batch& b) { return b.layer == Layer::View; });
  if (list_.lighting.snow) effects_.snowAround(cam.position, clock_);
  effects_.advance(dt, list_.particles);

  // Every mesh in use: a renderer uploads those it has not seen and frees those no longer listed.
  addCrowds(engine, cam);
  for (const auto& [key, m] : byKey_) list_.meshes.push_back({m->id, key, &m->data});
  for (const auto& [t, m] : terrains_) (void)t, list_.meshes.push_back({m->id, "terrain", &m->data});
  for (const auto& [t, m] : horizons_) (void)t, list_.meshes.push_back({m->id, "horizon", &m->data});
  for (const auto& [r, m] : rivers_) (void)r, list_.meshes.push_back({m->id, "river", &m->data});
  return list_;
}

// The vehicle leans with the ground under its wheels and rocks on its springs as it drives; the
// mover only pitches it along the way, and the hunter's eye keeps the mover's pose.
glm::mat4 Presenter::rock(engine::Engine& engine, const glm::mat4& world) {
  glm::vec3 at(world[3]);
  if (glm::length(glm::vec2(at.x - rockLast_.x, at.z - rockLast_.z)) < 2.0f) rockTravel_ += glm::length(at - rockLast_);
  rockLast_ = at;
  float roll = 0.0f;
  if (const engine::Terrain* t = engine::activeTerrain(engine); t && t->contains(at)) {
    glm::vec3 side = glm::normalize(glm::vec3(world[0])) * 0.85f;
    float left = t->sampleHeight(at - side), right = t->sampleHeight(at + side);
    roll = std::atan2(right - left, 1.7f);
  }
  float d = rockTravel_;
  roll += std::sin(d * 1.3f) * 0.01f + std::sin(d * 3.1f) * 0.005f;
  float pitch = std::sin(d * 1.9f + 1.0f) * 0.006f;
  return world * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.6f, 0.0f)) *
         glm::rotate(glm::mat4(1.0f), roll, glm::vec3(0, 0, 1)) *
         glm::rotate(glm::mat4(1.0f), pitch, glm::vec3(1, 0, 0)) *
         glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.6f, 0.0f));
}

void Presenter::addViewRifle(Walk& walk, const glm::mat4& cameraWorld) {
  float kick = effects_.recoil() * effects_.recoil();
  float bob = std::sin(static_cast<float>(clock_) * 1.7f) * 0.004f;
  const kit::Rifle* rifle = walk.holder->current();
  glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(0.2f, -0.19f + bob, 0.05f - 0.07f * kick)) *
                    glm::rotate(glm::mat4(1.0f), -0.12f * kick, glm::vec3(1, 0, 0)) *
                    glm::rotate(glm::mat4(1.0f), rifle->cyclingBolt() ? 0.12f : 0.0f, glm::vec3(0, 0, 1)) *
                    glm::rotate(glm::mat4(1.0f), -0.04f, glm::vec3(0, 1, 0));
  // Each rifle of the store in its own finish.
  int index = walk.holder->currentIndex;
  glm::vec3 wood = glm::vec3(1.0f) * (0.8f + 0.1f * static_cast<float>(index % 3));
  if (index % 2 == 1) wood = glm::vec3(0.55f, 0.6f, 0.55f);
  Instance inst;
  inst.world = cameraWorld * local;
  inst.tint = glm::vec4(wood, 1.0f);
  add(model("rifle").id, Layer::View, false, inst);
}

}  // namespace presentation
