#include "backends/gl/world_renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "backends/gl/gl_api.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/world_shaders.h"
#include "platform/engine/script.h"
#include "platform/kit/action_camera.h"
#include "platform/kit/bullet.h"
#include "platform/kit/gun_holder.h"
#include "platform/kit/rifle.h"

namespace backends {

namespace {

struct Instance {
  glm::mat4 model;
  glm::vec4 tint;
  glm::vec4 anim;  // phase in cycles, kind, amount, unused
};

enum AnimKind { kStatic = 0, kIdle, kWalk, kRun, kRoar, kAttack, kFly, kSwim, kGraze, kGlide };

bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Clip names as the scenes spell them, mapped to a pose and its cycles per second of clip time.
void clipPose(std::string name, int& kind, float& rate) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (has(name, "run") || has(name, "gallop") || has(name, "flee")) kind = kRun, rate = 2.2f;
  else if (has(name, "walk") || has(name, "trot")) kind = kWalk, rate = 1.1f;
  else if (has(name, "glide") || has(name, "soar")) kind = kGlide, rate = 0.5f;
  else if (has(name, "fly") || has(name, "flap") || has(name, "takeoff")) kind = kFly, rate = 3.0f;
  else if (has(name, "swim")) kind = kSwim, rate = 0.8f;
  else if (has(name, "roar") || has(name, "howl") || has(name, "call") || has(name, "growl")) kind = kRoar, rate = 1.0f;
  else if (has(name, "attack") || has(name, "bite") || has(name, "charge")) kind = kAttack, rate = 1.2f;
  else if (has(name, "eat") || has(name, "graze") || has(name, "drink")) kind = kGraze, rate = 0.4f;
  else kind = kIdle, rate = 0.4f;
}

glm::mat4 localMatrix(const engine::Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
         glm::scale(glm::mat4(1.0f), t.localScale);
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

std::string lowerCopy(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

float hash01(float x, float z) {
  float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

}  // namespace

struct WorldRenderer::Gpu {
  ShaderProgram model, sky, effect;
  unsigned instanceVbo = 0, skyVao = 0, effectVao = 0, effectVbo = 0;
};

struct WorldRenderer::Mesh {
  unsigned vao = 0, vbo = 0;
  int vertexCount = 0;
  glm::vec3 center{0.0f};
  float radius = 1.0f;
  ModelInfo info;
};

struct WorldRenderer::Batch {
  Mesh* mesh;
  std::vector<Instance> instances;
};

struct WorldRenderer::TerrainMesh {
  Mesh mesh;
  size_t signature = 0;
};

WorldRenderer::WorldRenderer() : gpu_(std::make_unique<Gpu>()) {}

WorldRenderer::~WorldRenderer() {
  auto free = [](Mesh& m) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  };
  for (auto& [name, m] : resolvedMeshes_) (void)name, free(*m);
  for (auto& [t, m] : terrains_) (void)t, free(m->mesh);
  if (gpu_->instanceVbo) glDeleteBuffers(1, &gpu_->instanceVbo);
  if (gpu_->effectVbo) glDeleteBuffers(1, &gpu_->effectVbo);
  if (gpu_->skyVao) glDeleteVertexArrays(1, &gpu_->skyVao);
  if (gpu_->effectVao) glDeleteVertexArrays(1, &gpu_->effectVao);
}

bool WorldRenderer::init(std::string& error) {
  if (!gpu_->model.build(shaders::kModelVs, shaders::kLitFs, error)) return error = "model shader: " + error, false;
  if (!gpu_->sky.build(shaders::kSkyVs, shaders::kSkyFs, error)) return error = "sky shader: " + error, false;
  if (!gpu_->effect.build(shaders::kEffectVs, shaders::kEffectFs, error)) return error = "effect shader: " + error, false;
  glGenBuffers(1, &gpu_->instanceVbo);
  glGenVertexArrays(1, &gpu_->skyVao);
  glGenVertexArrays(1, &gpu_->effectVao);
  glGenBuffers(1, &gpu_->effectVbo);
  glBindVertexArray(gpu_->effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->effectVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

WorldRenderer::Mesh WorldRenderer::upload(const MeshData& data) {
  Mesh m;
  m.vertexCount = static_cast<int>(data.vertices.size());
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const Vertex& v : data.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  if (m.vertexCount == 0) lo = hi = glm::vec3(0.0f);
  m.center = (lo + hi) * 0.5f;
  m.radius = glm::length(hi - lo) * 0.5f + 0.3f;  // room for the poses
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pivot)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bone)));
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(5 + i);
    glVertexAttribDivisor(5 + i, 1);
  }
  glBindVertexArray(0);
  return m;
}

WorldRenderer::Mesh& WorldRenderer::mesh(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return *it->second;
  // Names that mean the same model ("big_pine", "pine") share one upload.
  ModelInfo info = ModelLibrary::resolve(name);
  std::string key = (info.dead ? "dead_" : "") + info.resolved;
  auto& owned = resolvedMeshes_[key];
  if (!owned) {
    owned = std::make_unique<Mesh>(upload(ModelLibrary::build(info)));
    owned->info = info;
  }
  meshes_[name] = owned.get();
  return *owned;
}

void WorldRenderer::setLighting(engine::Engine& engine, const FrameView& view, const ShaderProgram& p) {
  const auto& rs = engine.renderSettings();
  glm::vec3 sun = glm::normalize(glm::vec3(0.45f, 0.75f, 0.35f));
  glUniform3fv(p.uniform("uSunDir"), 1, glm::value_ptr(sun));
  glUniform3fv(p.uniform("uCamPos"), 1, glm::value_ptr(view.position));
  glUniform1f(p.uniform("uAmbient"), rs.ambientIntensity);
  glUniform3fv(p.uniform("uSkyColor"), 1, glm::value_ptr(glm::mix(rs.skyMaterial.zenith, glm::vec3(0.8f), 0.3f)));
  glUniform3fv(p.uniform("uGroundColor"), 1, glm::value_ptr(glm::vec3(0.32f, 0.3f, 0.25f)));
  glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(rs.skyMaterial.fog * glm::clamp(0.35f + 0.65f * rs.ambientIntensity, 0.15f, 1.2f)));
  glUniform1f(p.uniform("uFogDensity"), std::max(rs.skyMaterial.fogDensity, 0.0f));
  glUniform1f(p.uniform("uFlash"), 0.0f);
  glUniform1f(p.uniform("uSpecular"), 0.0f);
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glUniform1f(p.uniform("uTime"), static_cast<float>(clock_));
}

bool findView(engine::Engine& engine, int width, int height, FrameView& out) {
  engine::Camera* best = nullptr;
  for (engine::Camera* c : engine.findObjectsOfType<engine::Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  if (!best) return false;
  out.camera = best;
  out.cameraObject = &best->object();
  out.width = std::max(width, 1);
  out.height = std::max(height, 1);
  const engine::Transform& t = best->object().transform();
  glm::quat rot = t.rotation();
  out.position = t.position();
  out.forward = rot * glm::vec3(0, 0, 1);
  out.right = rot * glm::vec3(1, 0, 0);
  out.up = rot * glm::vec3(0, 1, 0);
  out.fieldOfView = std::clamp(best->fieldOfView, 1.0f, 170.0f);
  out.view = glm::inverse(glm::translate(glm::mat4(1.0f), out.position) * glm::mat4_cast(rot));
  float nearClip = std::max(best->nearClip, 0.01f), farClip = std::max(best->farClip, nearClip + 1.0f);
  // +z forward, +x right, +y up: a left-handed view.
  out.proj = glm::perspectiveLH_NO(glm::radians(out.fieldOfView), float(out.width) / float(out.height), nearClip, farClip);
  out.viewProj = out.proj * out.view;
  return true;
}

void WorldRenderer::drawTerrains(engine::Engine& engine, const FrameView& view) {
  auto terrains = engine.findObjectsOfType<engine::Terrain>();
  for (engine::Terrain* t : terrains) {
    if (!t->isActiveAndEnabled() || t->resolution < 2) continue;
    // The palette: the terrain's model name ("terrain_snow"), else the sky's and the scene's names.
    std::string names = engine.renderSettings().skyMaterial.name + " " + engine.activeSceneName();
    if (auto* mr = t->object().getComponent<engine::ModelRenderer>()) names = mr->model + " " + names;
    names = lowerCopy(names);
    bool winter = has(names, "winter") || has(names, "snow") || has(names, "ice");
    bool dry = !winter && (has(names, "savan") || has(names, "desert") || has(names, "dry"));
    bool forest = !winter && !dry && has(names, "forest");
    size_t n = static_cast<size_t>(t->resolution) * t->resolution;
    if (t->heights.size() < n) continue;
    size_t sig = n * 31 + static_cast<size_t>(t->size.x * 7 + t->size.y * 13) + (winter ? 1 : 0) + (dry ? 2 : 0) + (forest ? 4 : 0);
    for (size_t i = 0; i < n; i += 17) sig = sig * 1315423911u + static_cast<size_t>(t->heights[i] * 100.0f);
    auto& slot = terrains_[t];
    if (!slot || slot->signature != sig) {
      if (slot) {
        glDeleteBuffers(1, &slot->mesh.vbo);
        glDeleteVertexArrays(1, &slot->mesh.vao);
      }
      int res = t->resolution;
      float lo = 1e9f, hi = -1e9f;
      for (size_t i = 0; i < n; ++i) lo = std::min(lo, t->heights[i]), hi = std::max(hi, t->heights[i]);
      float range = std::max(hi - lo, 0.001f);
      auto point = [&](int x, int z) {
        return glm::vec3(t->size.x * x / float(res - 1), t->heights[static_cast<size_t>(z) * res + x],
                         t->size.y * z / float(res - 1));
      };
      MeshData data;
      data.vertices.reserve(static_cast<size_t>(res - 1) * (res - 1) * 6);
      auto colorAt = [&](glm::vec3 c, glm::vec3 nrm) {
        float h = (c.y - lo) / range, slope = 1.0f - nrm.y, noise = hash01(std::floor(c.x * 0.5f), std::floor(c.z * 0.5f));
        glm::vec3 col;
        if (winter) {
          // Kept below white so the sun and shade still model the drifts.
          col = glm::mix(glm::vec3(0.7f, 0.74f, 0.8f), glm::vec3(0.8f, 0.82f, 0.86f), h);
          if (slope > 0.25f) col = glm::mix(col, glm::vec3(0.5f, 0.5f, 0.54f), std::min(1.0f, (slope - 0.25f) * 4.0f));
        } else {
          glm::vec3 low = dry ? glm::vec3(0.62f, 0.55f, 0.3f) : forest ? glm::vec3(0.22f, 0.36f, 0.15f) : glm::vec3(0.3f, 0.48f, 0.19f);
          glm::vec3 mid = dry ? glm::vec3(0.7f, 0.6f, 0.34f) : forest ? glm::vec3(0.3f, 0.38f, 0.18f) : glm::vec3(0.38f, 0.52f, 0.22f);
          glm::vec3 high = dry ? glm::vec3(0.6f, 0.45f, 0.3f) : glm::vec3(0.45f, 0.43f, 0.33f);
          col = h < 0.5f ? glm::mix(low, mid, h * 2.0f) : glm::mix(mid, high, (h - 0.5f) * 2.0f);
          if (h > 0.85f) col = glm::mix(col, glm::vec3(0.55f, 0.53f, 0.5f), (h - 0.85f) / 0.15f);
          if (slope > 0.3f) col = glm::mix(col, glm::vec3(0.43f, 0.37f, 0.29f), std::min(1.0f, (slope - 0.3f) * 3.0f));
        }
        return col * (0.94f + 0.1f * noise);
      };
      for (int z = 0; z + 1 < res; ++z)
        for (int x = 0; x + 1 < res; ++x) {
          glm::vec3 a = point(x, z), b = point(x + 1, z), c = point(x + 1, z + 1), d = point(x, z + 1);
          for (auto tri : {std::array<glm::vec3, 3>{a, d, c}, std::array<glm::vec3, 3>{a, c, b}}) {
            glm::vec3 nrm = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
            if (nrm.y < 0) nrm = -nrm;
            glm::vec3 col = colorAt((tri[0] + tri[1] + tri[2]) / 3.0f, nrm);
            for (const glm::vec3& p : tri) data.vertices.push_back({p, nrm, col, glm::vec3(0.0f), 0.0f});
          }
        }
      slot = std::make_unique<TerrainMesh>();
      slot->mesh = upload(data);
      slot->signature = sig;
    }
    Instance inst{glm::translate(glm::mat4(1.0f), t->position()), glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, -1.0f)};
    Batch batch{&slot->mesh, {inst}};
    std::vector<Batch*> list{&batch};
    drawBatches(list, view, false);
  }
  // Forget terrains that went away.
  for (auto it = terrains_.begin(); it != terrains_.end();) {
    if (std::find(terrains.begin(), terrains.end(), it->first) == terrains.end()) {
      glDeleteBuffers(1, &it->second->mesh.vbo);
      glDeleteVertexArrays(1, &it->second->mesh.vao);
      it = terrains_.erase(it);
    } else {
      ++it;
    }
  }
}

void WorldRenderer::drawBatches(std::vector<Batch*>& batches, const FrameView& view, bool blend) {
  (void)view;
  auto& p = gpu_->model;
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceVbo);
  for (Batch* b : batches) {
    if (b->instances.empty() || b->mesh->vertexCount <= 0) continue;
    glUniform1f(p.uniform("uSpecular"), blend ? 0.6f : 0.0f);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b->instances.size() * sizeof(Instance)), b->instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(b->mesh->vao);
    const GLsizei stride = sizeof(Instance);
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(glm::vec4) * i));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, tint)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, anim)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, b->mesh->vertexCount, static_cast<GLsizei>(b->instances.size()));
    ++DrawCounter::calls();
    DrawCounter::triangles() += b->mesh->vertexCount / 3 * static_cast<int>(b->instances.size());
  }
  glBindVertexArray(0);
}

void WorldRenderer::spawnDust(glm::vec3 at, glm::vec3 color, int count) {
  for (int i = 0; i < count; ++i) {
    float a = i * 2.39996f, u = hash01(at.x + i, at.z - i);
    glm::vec3 v(std::cos(a) * (0.6f + u), 1.2f + 1.5f * hash01(at.z + i, at.x), std::sin(a) * (0.6f + u));
    particles_.push_back({at, v, glm::vec4(color, 0.85f), 0.12f + 0.1f * u, 0.0f, 0.5f + 0.4f * u});
  }
}

void WorldRenderer::spawnImpact(glm::vec3 at) {
  // Red where an animal stood, dust anywhere else.
  for (const glm::vec4& a : shadows_)
    if (glm::length(glm::vec2(a.x - at.x, a.z - at.z)) < a.w * 1.3f + 0.3f && at.y > a.y - 0.2f) {
      spawnDust(at, glm::vec3(0.55f, 0.05f, 0.04f), 16);
      return;
    }
  spawnDust(at, glm::vec3(0.55f, 0.45f, 0.33f), 14);
}

void WorldRenderer::trackBullets(engine::Engine& engine, float dt) {
  auto live = engine.findObjectsOfType<kit::Bullet>();
  std::vector<TrackedBullet> next;
  for (kit::Bullet* b : live) {
    glm::vec3 p = b->object().transform().position();
    bool wasHit = false;
    for (auto& t : bullets_)
      if (t.objectId == b->object().id()) wasHit = t.hit;
    if (b->hit && !wasHit) spawnImpact(b->hitPoint);
    next.push_back({b->object().id(), p, b->hit});
    // A streak behind the bullet so the eye can follow it.
    glm::vec3 tail = p - b->velocity * std::min(dt, 0.03f) * 1.5f;
    if (!b->hit) {
      particles_.push_back({p, glm::vec3(0.0f), glm::vec4(1.0f, 0.9f, 0.6f, 0.9f), 0.05f, 0.0f, 0.04f});
      particles_.push_back({(p + tail) * 0.5f, glm::vec3(0.0f), glm::vec4(1.0f, 0.85f, 0.5f, 0.5f), 0.035f, 0.0f, 0.06f});
    }
  }
  // A bullet that vanished in flight struck something in that frame: dust where it was going.
  for (const TrackedBullet& t : bullets_) {
    bool still = std::any_of(next.begin(), next.end(), [&](const TrackedBullet& n) { return n.objectId == t.objectId; });
    if (!still && !t.hit) spawnImpact(t.last);
  }
  bullets_ = std::move(next);
}

void WorldRenderer::drawEffects(const FrameView& view, float dt) {
  std::vector<float> v;
  for (Particle& p : particles_) {
    p.life += dt;
    p.position += p.velocity * dt;
    p.velocity.y -= 3.0f * dt;
    float k = 1.0f - p.life / p.maxLife;
    if (k <= 0.0f) continue;
    float s = p.size * (1.5f - 0.5f * k);
    glm::vec4 c(p.color.r, p.color.g, p.color.b, p.color.a * k);
    // A soft round puff: opaque at the middle, clear at the rim.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
      float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
      glm::vec3 e0 = p.position + (view.right * std::cos(a0) + view.up * std::sin(a0)) * s;
      glm::vec3 e1 = p.position + (view.right * std::cos(a1) + view.up * std::sin(a1)) * s;
      v.insert(v.end(), {p.position.x, p.position.y, p.position.z, c.r, c.g, c.b, c.a, e0.x, e0.y, e0.z, c.r, c.g, c.b, 0.0f,
                         e1.x, e1.y, e1.z, c.r, c.g, c.b, 0.0f});
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.life >= p.maxLife; });
  drawEffectTriangles(view, v, false);
}

// Blended, unlit triangles of position, colour and alpha (7 floats a vertex) in one draw call;
// decals on the ground are pulled toward the eye so they never fight it.
void WorldRenderer::drawEffectTriangles(const FrameView& view, const std::vector<float>& v, bool decal) {
  if (v.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (decal) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
  }
  gpu_->effect.use();
  glUniformMatrix4fv(gpu_->effect.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glBindVertexArray(gpu_->effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->effectVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 7));
  ++DrawCounter::calls();
  glBindVertexArray(0);
  if (decal) glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::drawShadows(const FrameView& view) {
  if (shadows_.empty()) return;
  std::vector<float> v;
  const int n = 10;
  for (const glm::vec4& s : shadows_) {
    glm::vec3 c(s.x, s.y + 0.04f, s.z);
    for (int i = 0; i < n; ++i) {
      float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
      glm::vec3 p0 = c + glm::vec3(std::cos(a0), 0.0f, std::sin(a0)) * s.w;
      glm::vec3 p1 = c + glm::vec3(std::cos(a1), 0.0f, std::sin(a1)) * s.w;
      v.insert(v.end(), {c.x, c.y, c.z, 0, 0, 0, 0.38f, p0.x, p0.y, p0.z, 0, 0, 0, 0.0f, p1.x, p1.y, p1.z, 0, 0, 0, 0.0f});
    }
  }
  drawEffectTriangles(view, v, true);
}

WorldState WorldRenderer::draw(engine::Engine& engine, const FrameView& view, float dt) {
  WorldState state;
  clock_ += dt;
  const auto& rs = engine.renderSettings();

  // Sky.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  gpu_->sky.use();
  glm::mat4 inv = glm::inverse(view.viewProj);
  glUniformMatrix4fv(gpu_->sky.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  float dim = glm::clamp(0.35f + 0.65f * rs.ambientIntensity, 0.15f, 1.2f);
  glUniform3fv(gpu_->sky.uniform("uZenith"), 1, glm::value_ptr(rs.skyMaterial.zenith));
  glUniform3fv(gpu_->sky.uniform("uHorizon"), 1, glm::value_ptr(rs.skyMaterial.horizon));
  glUniform3fv(gpu_->sky.uniform("uFogColor"), 1, glm::value_ptr(rs.skyMaterial.fog));
  glm::vec3 sun = glm::normalize(glm::vec3(0.45f, 0.75f, 0.35f));
  glUniform3fv(gpu_->sky.uniform("uSunDir"), 1, glm::value_ptr(sun));
  glUniform1f(gpu_->sky.uniform("uAmbient"), rs.ambientIntensity);
  glUniform1f(gpu_->sky.uniform("uTime"), static_cast<float>(clock_));
  (void)dim;
  glBindVertexArray(gpu_->skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++DrawCounter::calls();
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);

  // The player's rifle and scope.
  kit::GunHolder* holder = nullptr;
  for (kit::GunHolder* g : engine.findObjectsOfType<kit::GunHolder>())
    if (g->isActiveAndEnabled()) holder = g;
  kit::Rifle* rifle = holder ? holder->current() : nullptr;
  // A rifle put away (the rifle view hidden behind the objective, the pause and the end panels)
  // shows neither itself nor its scope.
  if (rifle && !rifle->object().activeInHierarchy()) rifle = nullptr;
  bool playerView = holder && holder->camera == view.camera;
  if (rifle) {
    state.armed = playerView;
    state.zoomed = rifle->zoomed && playerView;
    if (rifle != lastRifle_) lastShots_ = rifle->shotsFired(), lastRifle_ = rifle;
    if (rifle->shotsFired() != lastShots_) {
      lastShots_ = rifle->shotsFired();
      sinceShot_ = 0.0f;
      recoil_ = 1.0f;
    }
  }
  sinceShot_ += dt;
  recoil_ = std::max(0.0f, recoil_ - dt * 4.0f);
  state.sinceShot = sinceShot_;
  for (kit::ActionCamera* a : engine.findObjectsOfType<kit::ActionCamera>())
    if (a->following() && a->camera == view.camera) state.bulletView = true;

  // Collect the models by name, cull them, and keep those under the camera for the view layer.
  std::map<Mesh*, Batch> world, water, viewLayer;
  shadows_.clear();
  engine::Terrain* terrain = engine::activeTerrain(engine);
  std::vector<uint64_t> seenDead;
  Frustum frustum(view.viewProj);
  auto visit = [&](auto&& self, engine::SceneObject* o, const glm::mat4& parent, bool underCamera) -> void {
    if (!o->activeInHierarchy()) return;
    glm::mat4 m = parent * localMatrix(o->transform());
    bool cam = underCamera || o == view.cameraObject;
    auto* mr = o->getComponent<engine::ModelRenderer>();
    Mesh* found = mr && mr->enabled() && !mr->model.empty() ? &mesh(mr->model) : nullptr;
    if (found && found->info.family != ModelFamily::Terrain) {
      Mesh& me = *found;
      glm::mat4 full = m * glm::translate(glm::mat4(1.0f), mr->poseShift) * glm::mat4_cast(mr->poseTilt) *
                       glm::scale(glm::mat4(1.0f), mr->scale);
      float maxScale = std::max({glm::length(glm::vec3(full[0])), glm::length(glm::vec3(full[1])), glm::length(glm::vec3(full[2]))});
      glm::vec3 c = glm::vec3(full * glm::vec4(me.center, 1.0f));
      float standing = 0.0f;
      if (me.info.dead) {
        // A new body starts upright and falls onto its side over 0.45 s, quickly at the end.
        auto [it, fresh] = deadAge_.try_emplace(o->id(), 0.0f);
        if (!fresh) it->second += dt;
        seenDead.push_back(o->id());
        float t = std::min(it->second / 0.45f, 1.0f);
        standing = 1.0f - t * t;
      }
      if (cam || frustum.sees(c, me.radius * maxScale)) {
        glm::vec4 anim(0.0f, 0.0f, 0.0f, -1.0f);
        if (!me.info.dead && (me.info.family == ModelFamily::Quadruped || me.info.family == ModelFamily::Bird)) {
          int kind = kIdle;
          float rate = 0.4f, t = static_cast<float>(clock_);
          float fadeFrom = -1.0f;
          if (auto* a = o->getComponentInParent<engine::Animation>(); a && !a->current().empty()) {
            clipPose(a->current(), kind, rate);
            t = a->clipTime();
            if (a->blend() < 1.0f && !a->previous().empty()) {
              int before = kIdle;
              float unused = 0.0f;
              clipPose(a->previous(), before, unused);
              fadeFrom = static_cast<float>(before) + std::clamp(a->blend(), 0.0f, 1.0f) * 0.99f;
            }
          }
          anim = glm::vec4(t * rate + static_cast<float>(o->id() % 97) * 0.173f, static_cast<float>(kind), 1.0f, fadeFrom);
        }
        if (!cam && (me.info.family == ModelFamily::Quadruped || me.info.family == ModelFamily::Bird)) {
          glm::vec3 at = glm::vec3(full[3]);
          float ground = at.y;
          if (terrain) ground = terrain->position().y + terrain->sampleHeight(at);
          float r = me.radius * maxScale * (me.info.family == ModelFamily::Bird ? 0.35f : 0.5f);
          // A bird high above casts a fainter, smaller shadow.
          float height = std::max(0.0f, at.y - ground);
          if (height < 30.0f) shadows_.push_back(glm::vec4(at.x, ground, at.z, r * (1.0f - height / 40.0f)));
        }
        glm::mat4 placed = full;
        if (standing > 0.0f) placed = full * glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>() * standing, glm::vec3(0, 0, 1));
        Instance inst{placed, glm::vec4(mr->color, me.info.family == ModelFamily::Water ? 0.78f : 1.0f), anim};
        auto& target = cam ? viewLayer : me.info.family == ModelFamily::Water ? water : world;
        auto& batch = target[&me];
        batch.mesh = &me;
        batch.instances.push_back(inst);
        ++state.instances;
      }
    }
    for (engine::SceneObject* ch : o->children()) self(self, ch, m, cam);
  };
  for (engine::SceneObject* r : engine.roots()) visit(visit, r, glm::mat4(1.0f), false);
  // Bodies that are gone (or hidden) are forgotten.
  std::sort(seenDead.begin(), seenDead.end());
  std::erase_if(deadAge_, [&](const auto& e) { return !std::binary_search(seenDead.begin(), seenDead.end(), e.first); });

  gpu_->model.use();
  setLighting(engine, view, gpu_->model);
  std::vector<Batch*> list;
  for (auto& [m, b] : world) (void)m, list.push_back(&b);
  drawBatches(list, view, false);

  // Bullets in flight, a little larger than life so that the bullet view has something to follow.
  trackBullets(engine, dt);
  {
    Batch bullets{&mesh("bullet"), {}};
    for (kit::Bullet* b : engine.findObjectsOfType<kit::Bullet>()) {
      if (b->hit || b->object().getComponent<engine::ModelRenderer>()) continue;
      glm::vec3 dir = glm::length(b->velocity) > 1e-3f ? glm::normalize(b->velocity) : glm::vec3(0, 0, 1);
      glm::mat4 m = glm::translate(glm::mat4(1.0f), b->object().transform().position()) *
                    glm::mat4_cast(engine::lookRotation(dir)) * glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
      bullets.instances.push_back({m, glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, -1.0f)});
    }
    std::vector<Batch*> one{&bullets};
    drawBatches(one, view, false);
  }

  drawTerrains(engine, view);
  drawShadows(view);
  gpu_->model.use();
  setLighting(engine, view, gpu_->model);

  if (!water.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    list.clear();
    for (auto& [m, b] : water) (void)m, list.push_back(&b);
    drawBatches(list, view, true);
    glDisable(GL_BLEND);
  }

  // The first-person rifle: the scene's own models under the camera, else one drawn here.
  glm::mat4 camWorld = glm::inverse(view.view);
  bool ownRifle = false;
  if (playerView && rifle && viewLayer.empty() && !state.zoomed && !state.bulletView) {
    ownRifle = true;
    float kick = recoil_ * recoil_;
    float bob = std::sin(static_cast<float>(clock_) * 1.7f) * 0.004f;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(0.2f, -0.19f + bob, 0.05f - 0.07f * kick)) *
                      glm::rotate(glm::mat4(1.0f), -0.12f * kick, glm::vec3(1, 0, 0)) *
                      glm::rotate(glm::mat4(1.0f), rifle->cyclingBolt() ? 0.12f : 0.0f, glm::vec3(0, 0, 1)) *
                      glm::rotate(glm::mat4(1.0f), -0.04f, glm::vec3(0, 1, 0));
    glm::vec3 wood = glm::vec3(1.0f) * (0.8f + 0.1f * static_cast<float>(holder->currentIndex % 3));
    if (holder->currentIndex % 2 == 1) wood = glm::vec3(0.55f, 0.6f, 0.55f);
    auto& batch = viewLayer[&mesh("rifle")];
    batch.mesh = &mesh("rifle");
    batch.instances.push_back({camWorld * local, glm::vec4(wood, 1.0f), glm::vec4(0.0f, 0.0f, 0.0f, -1.0f)});
  }
  // The scene's rifle kicks back on a shot as ours does.
  if (!ownRifle && !viewLayer.empty() && recoil_ > 0.0f) {
    float kick = recoil_ * recoil_;
    glm::mat4 inCamera = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -0.06f * kick)) *
                         glm::rotate(glm::mat4(1.0f), -0.05f * kick, glm::vec3(1, 0, 0));
    glm::mat4 k = camWorld * inCamera * view.view;
    for (auto& [m, b] : viewLayer)
      for (Instance& inst : b.instances) inst.model = k * inst.model;
  }
  // The flash at the muzzle of whichever rifle is in view, the scene's or ours.
  for (auto& [m, b] : viewLayer)
    if (m->info.resolved == "rifle" && !b.instances.empty() && !state.zoomed && !state.bulletView) {
      muzzle_ = glm::vec3(b.instances.front().model * glm::vec4(0.0f, 0.01f, 1.12f, 1.0f));
      if (sinceShot_ < 0.07f) {
        particles_.push_back({muzzle_, view.forward * 0.5f, glm::vec4(1.0f, 0.85f, 0.4f, 1.0f), 0.09f, 0.0f, 0.06f});
        particles_.push_back({muzzle_ + view.forward * 0.05f, glm::vec3(0.0f), glm::vec4(1.0f, 0.95f, 0.8f, 0.9f), 0.05f, 0.0f, 0.05f});
      }
    }

  drawEffects(view, dt);

  // Through the scope and in the bullet view the rifle is out of sight.
  if (state.zoomed || state.bulletView) viewLayer.clear();
  if (!viewLayer.empty()) {
    // Drawn over the world so the rifle never sinks into a hillside.
    glClear(GL_DEPTH_BUFFER_BIT);
    gpu_->model.use();
    setLighting(engine, view, gpu_->model);
    glUniform1f(gpu_->model.uniform("uFogDensity"), 0.0f);
    // A little fill light: the rifle sits in the shade of the player.
    glUniform1f(gpu_->model.uniform("uFlash"), sinceShot_ < 0.06f ? 0.35f : 0.06f);
    list.clear();
    for (auto& [m, b] : viewLayer) (void)m, list.push_back(&b);
    drawBatches(list, view, false);
  }
  glDisable(GL_DEPTH_TEST);
  return state;
}

}  // namespace backends
