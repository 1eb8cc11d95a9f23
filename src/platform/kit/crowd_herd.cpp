#include "platform/kit/crowd_herd.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/river.h"
#include "platform/kit/crowd_herds.h"
#include "platform/kit/effect_events.h"

namespace kit {

namespace {

// A reproducible spread of numbers in [0, 1) from an index: placing the herd takes no draws from
// the engine's random stream, so the rest of the scene's run does not hang on the herd's size.
float spread(uint32_t i, uint32_t salt) {
  uint32_t h = i * 2654435761u ^ salt * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

}  // namespace

void CrowdHerd::describe(engine::ClassBuilder<CrowdHerd>& c) {
  c.field("cellSize", &CrowdHerd::cellSize, "edge of the flow field's cells, metres");
  c.field("scatterRadius", &CrowdHerd::scatterRadius, "metres round an impact whose animals flee");
  c.field("scatterSeconds", &CrowdHerd::scatterSeconds, "seconds they flee");
  c.field("crossed", &CrowdHerd::crossed, "animals that have crossed so far");
  c.field("scattered", &CrowdHerd::scattered, "animals that fled from shots so far");
}

void CrowdHerd::plan(engine::Vec2 from, engine::Vec2 to, float width, const std::vector<int>& counts) {
  engine::Terrain* terrain = engine::activeTerrain(engine());
  if (!terrain) throw std::invalid_argument("a migrating herd needs a terrain");
  const engine::Vec3 corner = terrain->position();
  const int cols = std::max(1, static_cast<int>(std::ceil(terrain->size.x / cellSize)));
  const int rows = std::max(1, static_cast<int>(std::ceil(terrain->size.y / cellSize)));
  engine::FlowField field(cols, rows, cellSize, engine::Vec2(corner.x, corner.z));
  const auto rivers = engine().findObjectsOfType<engine::River>();
  const engine::Vec2 along = glm::normalize(to - from);
  const engine::Vec2 across(-along.y, along.x);
  const float length = glm::length(to - from);
  for (int c = 0; c < cols * rows; ++c) {
    const engine::Vec2 p = field.centre(c);
    const engine::Vec3 at(p.x, terrain->worldHeight({p.x, 0.0f, p.y}), p.y);
    // Wet if water covers its middle or a corner: no animal then stands at the water's edge in it.
    bool wet = false;
    const float h = 0.5f * cellSize;
    for (const engine::Vec2 o :
         {engine::Vec2(0.0f), engine::Vec2(-h, -h), engine::Vec2(h, -h), engine::Vec2(-h, h), engine::Vec2(h, h)})
      for (const engine::River* r : rivers) wet = wet || r->covers(engine::Vec3(p.x + o.x, at.y, p.y + o.y));
    if (wet || !engine().navigation().walkable(at)) {
      field.block(c);
      continue;
    }
    // The crossing: the band's end beyond `to`, as wide as the stream and a little more.
    const engine::Vec2 d = p - from;
    const float a = d.x * along.x + d.y * along.y, s = d.x * across.x + d.y * across.y;
    if (a >= length && std::abs(s) <= 0.75f * width) field.markGoal(c);
  }
  field.build(along);
  crowd_.setField(std::move(field));
  crowd_.setGround(terrain);
  const engine::FlowField& f = crowd_.field();
  uint32_t lane = 0;
  for (size_t kind = 0; kind < counts.size(); ++kind)
    for (int i = 0; i < counts[kind]; ++i, ++lane) {
      engine::Vec2 p(0.0f), source(0.0f);
      for (uint32_t tries = 0; tries < 12; ++tries) {
        const float side = (spread(lane, 2 * tries) - 0.5f) * width;
        source = from + across * side;
        p = source + along * (spread(lane, 2 * tries + 1) * (length - cellSize));
        if (f.state(f.cellAt(p)) == engine::CrowdLanes::kOpen && f.distance(f.cellAt(p)) >= 0) break;
      }
      engine::Crowd::Animal a;
      a.position = engine::Vec3(p.x, terrain->worldHeight({p.x, 0.0f, p.y}), p.y);
      a.yaw = engine::WalkerLanes::headingOf(along.x, along.y);
      a.speed = 1.6f + 0.8f * spread(lane, 101);
      a.runSpeed = 7.0f + 2.0f * spread(lane, 102);
      a.source = source;
      a.kind = static_cast<int>(kind);
      crowd_.add(a);
    }
}

int CrowdHerd::shoot(engine::Vec3 origin, engine::Vec3 direction, float maxDistance) {
  const auto hit = crowd_.raycast(origin, direction, maxDistance);
  if (!hit) return 0;
  const int fled = crowd_.scatter(engine::Vec2(hit->point.x, hit->point.z), scatterRadius, scatterSeconds);
  scattered += fled;
  return fled;
}

// Shots fired before the herd's first frame are not its.
void CrowdHerd::start() {
  lastEvent_ = engine().service<EffectEvents>().last();
  if (planned) planned(*this);
}

void CrowdHerd::onEnable() { engine().service<CrowdHerds>().join(this); }

void CrowdHerd::onDisable() { engine().service<CrowdHerds>().leave(this); }

void CrowdHerd::update() {
  // The rifle's shots since the last frame: a bullet into the herd scatters the ones round its hit,
  // and one that lands near the herd the ones round where it struck.
  auto& events = engine().service<EffectEvents>();
  if (events.last() != lastEvent_) {
    for (const EffectEvent& e : events.since(lastEvent_)) {
      if (e.kind == EffectKind::Shot)
        shoot(e.position, e.direction, kShotReach);
      else if (e.kind == EffectKind::Impact || e.kind == EffectKind::Blood)
        scattered += crowd_.scatter(engine::Vec2(e.position.x, e.position.z), scatterRadius, scatterSeconds);
    }
    lastEvent_ = events.last();
  }
  if (vehicle) {
    const engine::Vec3 p = vehicle->transform().position();
    crowd_.setVehicle(engine::Vec2(p.x, p.z));
  }
  crowd_.step(engine().time().deltaTime);
  crossed = static_cast<int>(crowd_.crossed());
}

}  // namespace kit
