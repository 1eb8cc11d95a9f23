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
#include "presentation/made_models.h"
#include "presentation/overlays.h"
#include "presentation/place_hash.h"
#include "presentation/river_mesh.h"
#include "presentation/scene_index.h"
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
  /// The pack's model it draws, if the pack has it.
  const PackedModel* packed = nullptr;
  /// The index of each clip in the packed model, or of the clip that stands in for it (-1: none).
  std::array<int, static_cast<size_t>(ModelClip::Count)> clips{};
  glm::vec3 center{0.0f};
  float radius = 1.0f;
  int clip(ModelClip c) const { return clips[static_cast<size_t>(c)]; }
};

// A mesh made from a component's data (a terrain's heights, a river's course), made again when
// the data's signature changes.
struct Presenter::Built {
  uint32_t id = 0;
  size_t signature = 0;
  MeshData data;
};

// A model renderer drawn this frame, with its world matrix and what lies above it.
struct Presenter::Seen {
  const engine::ModelRenderer* renderer;
  glm::mat4 world;
  const engine::Animation* animation;       // the nearest on the object or above it
  const engine::SceneObject* cameraObject;  // the nearest object above with a camera
};

// What this frame reads of the scenes: the kept index's components that are on active objects
// and enabled, each model renderer with its world matrix.
struct Presenter::Frame {
  std::vector<Seen> models;
  std::vector<const engine::Terrain*> terrains;
  std::vector<const engine::River*> rivers;
  std::vector<const kit::Bullet*> bullets;
  std::vector<const kit::ActionCamera*> actionCameras;
  std::vector<const kit::SceneLoader*> loaders;
  const engine::Camera* camera = nullptr;
  const kit::GunHolder* holder = nullptr;

  explicit Frame(const SceneIndex& index) {
    auto live = [](const engine::Component* c) { return c->object().activeInHierarchy(); };
    auto liveAndOn = [](const engine::Component* c) { return c->enabled() && c->object().activeInHierarchy(); };
    for (const engine::Camera* c : index.cameras)
      if (liveAndOn(c) && (!camera || c->depth > camera->depth)) camera = c;
    for (const kit::GunHolder* h : index.holders)
      if (liveAndOn(h)) holder = h;
    for (const engine::Terrain* t : index.terrains)
      if (liveAndOn(t)) terrains.push_back(t);
    for (const engine::River* r : index.rivers)
      if (liveAndOn(r)) rivers.push_back(r);
    for (const kit::Bullet* b : index.bullets)
      if (live(b)) bullets.push_back(b);
    for (const kit::ActionCamera* a : index.actionCameras)
      if (live(a)) actionCameras.push_back(a);
    for (const kit::SceneLoader* l : index.loaders)
      if (live(l)) loaders.push_back(l);
    // Siblings come together in the index: a parent's matrix is made once for all of them.
    const engine::SceneObject* parent = nullptr;
    glm::mat4 parentWorld(1.0f);
    for (const SceneIndex::Drawn& d : index.drawn) {
      if (!d.object->activeInHierarchy()) continue;
      const engine::ModelRenderer* renderer = nullptr;
      for (uint32_t i = d.first; i < d.end && !renderer; ++i)
        if (index.renderers[i]->enabled()) renderer = index.renderers[i];
      if (!renderer || renderer->model.empty()) continue;
      if (d.object->parent() != parent) {
        parent = d.object->parent();
        parentWorld = parent ? worldMatrix(*parent) : glm::mat4(1.0f);
      }
      models.push_back({renderer, childMatrix(parentWorld, d.object->transform()), d.animation, d.cameraObject});
    }
  }

  static glm::mat4 worldMatrix(const engine::SceneObject& o) {
    return childMatrix(o.parent() ? worldMatrix(*o.parent()) : glm::mat4(1.0f), o.transform());
  }
};

Presenter::Presenter() = default;
Presenter::~Presenter() = default;

void Presenter::setModels(std::shared_ptr<const ModelPack> pack) {
  pack_ = std::move(pack);
  byKey_.clear();
  byName_.clear();
}

Presenter::Model& Presenter::model(const std::string& name, int variant) {
  auto it = byName_.find(name);
  if (it == byName_.end()) it = byName_.emplace(name, std::array<Model*, kVariants>{}).first;
  Model*& known = it->second[static_cast<size_t>(std::clamp(variant, 0, kVariants - 1))];
  if (known) return *known;
  // Names that mean the same model ("big_pine", "pine") share one mesh; a rifle of the store is
  // its own file.
  const bool storeRifle = name.rfind("rifle_", 0) == 0;
  ModelInfo info = ModelNames::resolve(storeRifle ? "rifle" : name);
  if (ModelNames::varies(info)) info.variant = std::clamp(variant, 0, kVariants - 1);
  const bool made = ModelNames::madeHere(info);
  std::string file = made ? info.resolved : storeRifle ? name : ModelNames::file(info);
  const PackedModel* packed = pack_ && !made ? pack_->find(file) : nullptr;
  if (pack_ && !made && !packed) {
    // A thing rather than a hole: the pack's crate, and the name in the log.
    problems_.push_back(pack_->file() + " has no model \"" + file + "\" (for \"" + name + "\"): a crate stands in");
    info = ModelNames::resolve("crate");
    file = "crate";
    packed = pack_->find(file);
  }
  auto& owned = byKey_[(info.dead ? "dead_" : "") + file];
  if (!owned) {
    owned = std::make_unique<Model>();
    owned->id = nextMesh_++;
    owned->info = info;
    glm::vec3 lo(0.0f), hi(0.0f);
    if (packed) {
      owned->packed = packed;
      lo = packed->lo, hi = packed->hi;
      for (int c = 0; c < static_cast<int>(ModelClip::Count); ++c) {
        int found = -1;
        for (ModelClip k = static_cast<ModelClip>(c); found < 0 && k != ModelClip::Count; k = standIn(k))
          found = packed->clip(clipName(k));
        owned->clips[static_cast<size_t>(c)] = found;
      }
    } else if (made) {
      owned->data = MadeModels::build(info);
      if (!owned->data.vertices.empty()) lo = glm::vec3(1e9f), hi = glm::vec3(-1e9f);
      for (const Vertex& v : owned->data.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    }
    owned->center = (lo + hi) * 0.5f;
    // Room for the clips: a wing spread, a body lying down.
    owned->radius = glm::length(hi - lo) * 0.6f + 0.3f;
  }
  known = owned.get();
  return *owned;
}

// A packed creature's clip: the death on a body (played once, it ends lying still), else what its
// Animation plays (the presenter's own Idle without one), with a hit's flinch over it.
void Presenter::posePacked(const Model& me, const Seen& s, float deadAge, Pose& p) {
  const PackedModel& m = *me.packed;
  auto frameOf = [&](int track, float t) {
    const PackedModel::Clip& c = m.clips[static_cast<size_t>(track)];
    float last = static_cast<float>(c.frames - 1), f = std::max(t, 0.0f) * m.framesPerSecond;
    if (c.loops && last > 0.0f) return std::fmod(f, last);
    return std::min(f, last);
  };
  const uint64_t id = s.renderer->object().id();
  if (me.info.dead) {
    if (int d = me.clip(ModelClip::Death); d >= 0) p.track = d, p.frame = frameOf(d, deadAge);
    return;
  }
  // Herds do not step in time: each animal is a little further along its loops.
  const float stagger = static_cast<float>(id % 97) * 0.173f;
  ModelClip want = ModelClip::Idle;
  float t = static_cast<float>(clock_);
  if (s.animation && !s.animation->current().empty()) {
    want = poses_[s.animation->current()].model;
    t = s.animation->clipTime();
    if (s.animation->blend() < 1.0f && !s.animation->previous().empty()) {
      int from = me.clip(poses_[s.animation->previous()].model);
      if (from >= 0) {
        p.fadeTrack = from;
        p.fadeFrame = frameOf(from, static_cast<float>(clock_) + stagger);
        p.fade = std::clamp(s.animation->blend(), 0.0f, 1.0f);
      }
    }
  }
  int track = me.clip(want);
  if (track < 0) return;
  p.track = track;
  p.frame = frameOf(track, t + (m.clips[static_cast<size_t>(track)].loops ? stagger : 0.0f));
  // A strike: the flinch plays over the clip, in quickly and out at its end.
  auto hit = hitAge_.find(id);
  int h = me.clip(ModelClip::Hit);
  if (hit != hitAge_.end() && h >= 0) {
    float age = hit->second, length = std::max(m.clips[static_cast<size_t>(h)].length, 0.05f);
    if (age < length) {
      p.fadeTrack = p.track, p.fadeFrame = p.frame;
      p.track = h, p.frame = frameOf(h, age);
      p.fade = std::clamp(std::min(age / 0.06f, (length - age) / 0.15f), 0.0f, 1.0f);
    }
  }
}

// A kind of the crowd as its model draws it: the near animals walk or run at a middle level of
// detail, the far ones stand at the coarsest (a herd fills the picture with small bodies).
CrowdLook Presenter::crowdLook(const std::string& name) {
  const Model& m = model(name);
  CrowdLook look;
  look.mesh = m.id;
  if (!m.packed) return look;
  const PackedModel& p = *m.packed;
  look.framesPerSecond = p.framesPerSecond;
  look.walk = m.clip(ModelClip::Walk);
  look.run = m.clip(ModelClip::Run);
  if (look.walk >= 0) look.walkFrames = p.clips[static_cast<size_t>(look.walk)].frames;
  if (look.run >= 0) look.runFrames = p.clips[static_cast<size_t>(look.run)].frames;
  const int last = std::max(static_cast<int>(p.levels.size()) - 1, 0);
  look.nearLevel = std::min(1, last);
  look.farLevel = last;
  return look;
}

// Finer levels for what is larger on screen; the radius is the model's, so a far herd draws few
// triangles and still moves.
int Presenter::levelFor(const Model& me, const glm::mat4& world, const Camera& cam) const {
  const int levels = static_cast<int>(me.packed->levels.size());
  if (levels <= 1) return 0;
  float scale =
      std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
  float distance = glm::length(glm::vec3(world * glm::vec4(me.center, 1.0f)) - cam.position);
  // The radius in pixels: pixelsAtOneMetre_ is the picture's half height over tan(half the view).
  float pixels = me.radius * scale * pixelsAtOneMetre_ / std::max(distance, 1e-3f);
  int level = pixels > 120.0f ? 0 : pixels > 40.0f ? 1 : 2;
  return std::min(level, levels - 1);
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

void Presenter::add(uint32_t mesh, Layer layer, bool castsShadow, const Instance& instance, int level) {
  size_t key = (static_cast<size_t>(mesh) * 3 + static_cast<size_t>(layer)) * 3 + static_cast<size_t>(level);
  if (slots_.size() <= key) slots_.resize(key + 1, -1);
  int& slot = slots_[key];
  if (slot < 0) {
    slot = static_cast<int>(list_.batches.size());
    list_.batches.push_back({mesh, layer, castsShadow, level, {}});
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
  index_.refresh(engine);
  ui_.compute(engine, index_, list_.width, list_.height);
  listUi(ui_, metrics_, list_.ui);

  const Frame frame(index_);

  list_.overlays = overlaysOf(engine, frame.loaders, metrics_, list_.width, list_.height, fullScreenAds_);
  auto& events = engine.service<kit::EffectEvents>();
  const std::vector<kit::EffectEvent> fresh = events.since(lastEvent_);
  effects_.take(fresh);
  lastEvent_ = events.last();
  // Where bullets struck animals this frame: the animal there plays its Hit.
  strikes_.clear();
  for (const kit::EffectEvent& e : fresh)
    if (e.kind == kit::EffectKind::Blood) strikes_.push_back(e.position);
  for (auto& [id, age] : hitAge_) (void)id, age += dt;
  std::erase_if(hitAge_, [](const auto& e) { return e.second > 5.0f; });

  list_.hasCamera = frame.camera != nullptr;
  if (!list_.hasCamera) {
    effects_.advance(dt, list_.particles);
    list_.particles.clear();
    return list_;
  }
  const Camera& cam = list_.camera = cameraOf(*frame.camera, width, height);
  pixelsAtOneMetre_ = static_cast<float>(cam.height) * 0.5f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  list_.lighting = lightingFor(engine.renderSettings(), cam, quality_.shadowSize);

  // The hunter's rifle and scope.
  const kit::Rifle* rifle = frame.holder ? frame.holder->current() : nullptr;
  // A rifle put away (behind the objective, the pause and the end panels) shows neither itself
  // nor its scope.
  if (rifle && !rifle->object().activeInHierarchy()) rifle = nullptr;
  bool playerView = frame.holder && frame.holder->camera == frame.camera;
  bool zoomed = rifle && rifle->zoomed && playerView;
  for (const kit::ActionCamera* a : frame.actionCameras)
    if (a->following() && a->camera == frame.camera) list_.view.bulletView = true;
  list_.view.armed = rifle && playerView;
  if (zoomed) {
    Scope scope;
    scope.fieldOfView = cam.fieldOfView;
    list_.scope = scope;
  }

  // The models: culled, posed from their clips, bodies playing their deaths; those under the camera are the
  // hunter's own (the rifle in hand).
  const engine::SceneObject* cameraObject = &frame.camera->object();
  Frustum frustum(cam.viewProj);
  std::vector<uint64_t> seenDead;
  bool viewModels = false;
  for (const Seen& s : frame.models) {
    Model* found = &model(s.renderer->model);
    if (found->info.family == ModelFamily::Terrain) continue;
    // A rock or a tree takes one of its looks by where it stands, the same on every visit.
    if (ModelNames::varies(found->info)) {
      const float h = placeHash(std::floor(s.world[3].x), std::floor(s.world[3].z));
      found = &model(s.renderer->model, static_cast<int>(h * kVariants));
    }
    Model& me = *found;
    bool own = s.cameraObject == cameraObject || &s.renderer->object() == cameraObject;
    // The hunter's rifles are placed, kicked and drawn as the store's own models below.
    if (own && frame.holder && s.renderer->object().getComponent<kit::Rifle>()) continue;
    // The renderer's pose offsets (a wounded animal's limp) ride on the object's own pose.
    glm::mat4 full = s.world * trs(s.renderer->poseShift, s.renderer->poseTilt, s.renderer->scale);
    float deadAge = 0.0f;
    if (me.info.dead) {
      // A body plays its Death from the moment it is first seen.
      auto [it, fresh] = deadAge_.try_emplace(s.renderer->object().id(), 0.0f);
      if (!fresh) it->second += dt;
      seenDead.push_back(s.renderer->object().id());
      deadAge = it->second;
    }
    if (!own) {
      float maxScale =
          std::max({glm::length(glm::vec3(full[0])), glm::length(glm::vec3(full[1])), glm::length(glm::vec3(full[2]))});
      if (!frustum.sees(glm::vec3(full * glm::vec4(me.center, 1.0f)), me.radius * maxScale)) continue;
    }
    Instance inst;
    inst.world = full;
    inst.tint = glm::vec4(s.renderer->color, me.info.family == ModelFamily::Water ? 0.78f : 1.0f);
    // Conifers stand dark against snow; the woods' shared green reads pale there.
    if (list_.lighting.snow && me.info.resolved == "pine") inst.tint *= glm::vec4(0.5f, 0.56f, 0.6f, 1.0f);
    if (me.info.resolved == "pickup") inst.world = rock(engine, inst.world);
    int level = 0;
    if (me.packed) {
      if (me.packed->bones > 0) {
        if (!strikes_.empty() && !me.info.dead) {
          glm::vec3 at(full * glm::vec4(me.center, 1.0f));
          float reach = me.radius * glm::length(glm::vec3(full[1])) + 0.5f;
          for (const glm::vec3& hit : strikes_)
            if (glm::distance(hit, at) < reach) hitAge_[s.renderer->object().id()] = 0.0f;
        }
        posePacked(me, s, deadAge, inst.pose);
      }
      if (!own) level = levelFor(me, full, cam);
    }
    Layer layer = own ? Layer::View : me.info.family == ModelFamily::Water ? Layer::Water : Layer::World;
    viewModels = viewModels || own;
    add(me.id, layer, layer == Layer::World, inst, level);
  }
  std::sort(seenDead.begin(), seenDead.end());
  std::erase_if(deadAge_,
                [&](const auto& e) { return !std::binary_search(seenDead.begin(), seenDead.end(), e.first); });

  // Bullets in flight, a little larger than life so that the bullet view has something to follow.
  for (const kit::Bullet* b : frame.bullets) {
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
  for (const Seen& s : frame.models)
    if (const std::string& m = s.renderer->model; m == "water" || m == "pond" || m == "lake")
      ponds.push_back({glm::vec2(s.world[3].x, s.world[3].z), 0.5f * glm::length(glm::vec3(s.world[0]))});
  for (const engine::Terrain* t : frame.terrains) {
    if (t->resolution < 2) continue;
    std::string own = names;
    if (auto* mr = t->object().getComponent<engine::ModelRenderer>()) own = mr->model + " " + names;
    Instance inst;
    inst.world = glm::translate(glm::mat4(1.0f), t->position());
    add(terrainMesh(*t, own, frame.rivers, ponds), Layer::World, false, inst);
    add(horizonMesh(*t, groundPalette(own)), Layer::World, false, inst);
  }
  // The rivers, already in world space.
  for (const engine::River* r : frame.rivers)
    add(riverMesh(*r), Layer::Water, false, {glm::mat4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f), {}});
  std::erase_if(rivers_, [&](const auto& e) {
    return std::find(frame.rivers.begin(), frame.rivers.end(), e.first) == frame.rivers.end();
  });
  // Grass and bushes on the ground the hunter stands over.
  for (const engine::Terrain* t : frame.terrains) {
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
          riversNear(frame.rivers, glm::vec2(cam.position.x, cam.position.z), kCoverRange);
      auto wet = [&](const Instance& i) { return bankWetness(near, glm::vec2(i.world[3].x, i.world[3].z)) >= 1.0f; };
      if (!near.empty()) std::erase_if(cover_, wet), std::erase_if(bushes_, wet);
    }
    const Model& grass = model("grass");
    const Model& bush = model("bush");
    for (const Instance& i : cover_)
      add(grass.id, Layer::World, false, i, grass.packed ? levelFor(grass, i.world, cam) : 0);
    for (const Instance& i : bushes_)
      add(bush.id, Layer::World, true, i, bush.packed ? levelFor(bush, i.world, cam) : 0);
    break;
  }
  auto gone = [&](const auto& e) {
    return std::find(frame.terrains.begin(), frame.terrains.end(), e.first) == frame.terrains.end();
  };
  std::erase_if(terrains_, gone);
  std::erase_if(horizons_, gone);

  // The hunter's rifle: the scene's own models under the camera, else one drawn here; it kicks
  // back on a shot and is out of sight through the scope and in the bullet view.
  list_.view.sinceShot = effects_.sinceShot();
  rifleMesh_ = 0;
  bool hidden = zoomed || list_.view.bulletView;
  glm::mat4 cameraWorld = glm::inverse(cam.view);
  if (playerView && rifle && !hidden) addViewRifle(frame, cameraWorld);
  float kick = effects_.recoil() * effects_.recoil();
  for (Batch& b : list_.batches) {
    if (b.layer != Layer::View) continue;
    if (viewModels && kick > 0.0f && b.mesh != rifleMesh_) {
      glm::mat4 inCamera = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -0.06f * kick)) *
                           glm::rotate(glm::mat4(1.0f), -0.05f * kick, glm::vec3(1, 0, 0));
      glm::mat4 k = cameraWorld * inCamera * cam.view;
      for (Instance& inst : b.instances) inst.world = k * inst.world;
    }
    if (!hidden && b.mesh == rifleMesh_ && !b.instances.empty())
      effects_.muzzle(glm::vec3(b.instances.front().world * glm::vec4(0.0f, 0.01f, 1.12f, 1.0f)), cam.forward);
  }
  if (hidden) std::erase_if(list_.batches, [](const Batch& b) { return b.layer == Layer::View; });
  if (list_.lighting.snow) effects_.snowAround(cam.position, clock_);
  effects_.advance(dt, list_.particles);

  // Every mesh in use: a renderer uploads those it has not seen and frees those no longer listed.
  addCrowds(engine, cam);
  for (const auto& [key, m] : byKey_)
    list_.meshes.push_back(
        {m->id, key, m->packed ? nullptr : &m->data, m->packed, m->info.family == ModelFamily::Foliage});
  for (const auto& [t, m] : terrains_) (void)t, list_.meshes.push_back({m->id, "terrain", &m->data, nullptr, false});
  for (const auto& [r, m] : rivers_) (void)r, list_.meshes.push_back({m->id, "river", &m->data, nullptr, false});
  for (const auto& [t, m] : horizons_) (void)t, list_.meshes.push_back({m->id, "horizon", &m->data, nullptr, false});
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

void Presenter::addViewRifle(const Frame& frame, const glm::mat4& cameraWorld) {
  float kick = effects_.recoil() * effects_.recoil();
  float bob = std::sin(static_cast<float>(clock_) * 1.7f) * 0.004f;
  const kit::Rifle* rifle = frame.holder->current();
  // Low on the right with the barrel toward the middle of the view, as shooter games hold it: the
  // butt sits at the shoulder, under the bottom edge of the view at every aspect, so the stock runs
  // out of the frame and the scope on its rings shows whole. A shot kicks it back and up, working
  // the bolt rolls it over and dips it.
  const float bolt = rifle->cyclingBolt() ? 1.0f : 0.0f;
  glm::mat4 local =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.19f, -0.19f + bob - 0.025f * bolt, 0.2f - 0.08f * kick)) *
      glm::rotate(glm::mat4(1.0f), -0.02f - 0.1f * kick - 0.05f * bolt, glm::vec3(1, 0, 0)) *
      glm::rotate(glm::mat4(1.0f), 0.35f * bolt, glm::vec3(0, 0, 1)) *
      glm::rotate(glm::mat4(1.0f), -0.06f, glm::vec3(0, 1, 0));
  // The store's rifle is its own model; without it, the built one in a finish of the rifle's own.
  int index = frame.holder->currentIndex;
  Model& held = model("rifle_" + std::to_string(index + 1));
  glm::vec3 wood = glm::vec3(1.0f) * (0.8f + 0.1f * static_cast<float>(index % 3));
  if (index % 2 == 1) wood = glm::vec3(0.55f, 0.6f, 0.55f);
  Instance inst;
  inst.world = cameraWorld * local;
  inst.tint = glm::vec4(held.packed ? glm::vec3(1.0f) : wood, 1.0f);
  rifleMesh_ = held.id;
  add(held.id, Layer::View, false, inst);
}

}  // namespace presentation
