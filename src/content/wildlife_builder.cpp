/*
 * Populates a level with animals, birds, water, trees and rocks, placed over the terrain from one
 * seeded sequence of draws. layRivers has to run first, because herds, flocks and props all
 * consult the rivers. Herds and flocks of water species record ponds where there is no river, and
 * addWater turns rivers and ponds into objects, so it belongs after them. Since all draws share
 * one state, the order of the calls, and of the draws inside them, decides the layout: an extra
 * draw moves whatever is placed later.
 */
#include "content/wildlife_builder.h"

#include <cctype>
#include <cmath>

#include "content/audio_clips.h"
#include "wildlife/damage_manager.h"
#include "wildlife/dead_sound_set.h"
#include "wildlife/hit_body.h"
#include "wildlife/hit_head.h"
#include "wildlife/hit_reaction.h"
#include "wildlife/move_to_point.h"
#include "wildlife/moveto_way_point.h"

namespace wildpath::content {

namespace {

// A level names only species the file holds (both lists are checked against the game's tags).
const GroundSpeciesData& groundBuild(const SpeciesData& species, const std::string& tag) {
  // An unmatched tag falls back to the first entry, so the list must not be empty.
  for (const auto& b : species.animals)
    if (tag == b.species) return b;
  return species.animals.front();
}

const BirdSpeciesData& birdBuild(const SpeciesData& species, const std::string& tag) {
  for (const auto& b : species.birds)
    if (tag == b.species) return b;
  return species.birds.front();
}

// Both zones report to the same DamageManager, the one on the root. Their names have to stay equal
// to those of the children that deadBody creates, which take over their pose.
void addZones(engine::Engine& engine, engine::SceneObject* root, DamageManager* dm, engine::Vec3 bodySize,
              engine::Vec3 bodyCenter, float headRadius, engine::Vec3 headCenter) {
  auto* body = engine.createObject("Body", root);
  body->transform().localPosition = bodyCenter;
  body->addComponent<engine::BoxCollider>()->size = bodySize;
  auto* hb = body->addComponent<Hit_Body>();
  hb->RootObject = root;
  hb->damageManage = dm;
  hb->impactSound = clips::impact();

  auto* head = engine.createObject("Head", root);
  head->transform().localPosition = headCenter;
  head->addComponent<engine::SphereCollider>()->radius = headRadius;
  auto* hh = head->addComponent<Hit_Head>();
  hh->RootObject = root;
  hh->damageManage = dm;
  hh->impactSound = clips::impact();
}

bool livesInWater(const std::string& species) {
  return species == "Crocodile" || species == "Hippo" || species == "Duck";
}

// Metres of water over the middle of a river's bed.
constexpr float kRiverDepth = 0.5f;

}  // namespace

std::string modelName(const std::string& species) {
  std::string out = species;
  // The cast matters: tolower is undefined for a negative char. "Crocodile" becomes "crocodile",
  // and deadBody puts "dead_" before it.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The multiplication spreads neighbouring seeds far apart; unsigned overflow simply wraps. Seed 0
// starts from 12345.
WildlifeBuilder::WildlifeBuilder(engine::Engine& engine, engine::Terrain& terrain, const TerrainData& data,
                                 uint32_t seed)
    : engine_(engine), terrain_(terrain), data_(data), species_(loadSpecies()), state_(seed * 2654435761u + 12345u) {}

float WildlifeBuilder::next() {
  state_ = state_ * 1664525u + 1013904223u;
  // Keeps the upper 24 bits, since the low bits of such a generator repeat soonest. A float holds
  // 24 bits exactly, so the result is at least 0 and stays below 1 without rounding up to it.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

// Two draws in one expression would come in whatever order the compiler picks; y has always come
// first, so the levels keep their layout.
engine::Vec2 WildlifeBuilder::nextPoint() {
  const float y = next();
  const float x = next();
  return {x, y};
}

// Each river needs at least one point, as the last one is read without a check.
void WildlifeBuilder::layRivers(const std::vector<RiverData>& rivers) {
  for (const RiverData& data : rivers) {
    // The course every few metres, so that the surface follows the ground's rise and fall.
    engine::River river;
    river.width = data.width;
    for (size_t i = 0; i + 1 < data.points.size(); ++i) {
      engine::Vec2 a = data.points[i], b = data.points[i + 1];
      // A stretch of 10 m gives three steps, at 0, 1/3 and 2/3 of the way. Its end is left to the
      // next stretch, or to the line after the loop for the last one, so no point is doubled. The
      // minimum of 1 keeps the start of a stretch of no length.
      int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / 4.0f)));
      for (int k = 0; k < steps; ++k) {
        engine::Vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
        river.course.push_back({p.x, ground(p.x, p.y) + kRiverDepth, p.y});
      }
    }
    engine::Vec2 end = data.points.back();
    river.course.push_back({end.x, ground(end.x, end.y) + kRiverDepth, end.y});
    rivers_.push_back(std::move(river));
  }
}

bool WildlifeBuilder::inRiver(const HerdData& herd) const { return !rivers_.empty() && livesInWater(herd.species); }

WildlifeBuilder::RiverPoint WildlifeBuilder::nearestRiver(engine::Vec2 p) const {
  RiverPoint best;
  // Below 0 stands for no river looked at yet. Without rivers the default RiverPoint is returned,
  // which toRiver recognises by its null river.
  float bestDistance = -1.0f;
  for (const engine::River& r : rivers_) {
    engine::Vec3 q = r.nearest(p);
    float d = glm::length(p - engine::Vec2(q.x, q.z));
    if (bestDistance < 0.0f || d < bestDistance) best = {&r, q}, bestDistance = d;
  }
  return best;
}

// Pulls a point sideways onto the nearest river and leaves it alone if it is already close to the
// middle. With a width of 12 the reach is 3, so a point 9 m off ends up 3 m off on the same side.
// The ground there must lie more than 0.15 below the surface, or the middle is used.
engine::Vec2 WildlifeBuilder::toRiver(engine::Vec2 p) const {
  RiverPoint near = nearestRiver(p);
  engine::Vec2 middle(near.middle.x, near.middle.z), off = p - middle;
  // A quarter of the width either side of the middle, where the water runs deepest.
  float reach = near.river ? near.river->width * 0.25f : 0.0f;
  // The comparison also guards the division: a length greater than reach cannot be zero.
  if (glm::length(off) > reach) off *= reach / glm::length(off);
  engine::Vec2 out = middle + off;
  // Where the bank rises over the surface, the middle of the stream.
  return ground(out.x, out.y) < near.middle.y - 0.15f ? out : middle;
}

void WildlifeBuilder::addWater(engine::SceneObject* parent) const {
  for (const engine::River& r : rivers_) {
    auto* river = engine_.createObject("River", parent);
    auto* drawn = river->addComponent<engine::River>();
    drawn->course = r.course;
    drawn->width = r.width;
  }
  for (const Pond& p : ponds_) {
    // The surface lies a little over the lowest ground of the pond's disc, never far over its
    // middle, so the animals there wade rather than drown.
    float lowest = ground(p.centre.x, p.centre.y);
    // Samples 36 points besides the centre: twelve, 30 degrees apart, on each of the circles at a
    // third, two thirds and the whole of the radius.
    for (int ring = 1; ring <= 3; ++ring)
      for (int k = 0; k < 12; ++k) {
        float a = 6.2831853f * k / 12.0f, r = p.radius * ring / 3.0f;
        lowest = std::min(lowest, ground(p.centre.x + r * std::cos(a), p.centre.y + r * std::sin(a)));
      }
    // With the lowest ground at 9.8 and the centre at 10, the surface is the smaller of 10.3 and
    // 10.15, so 10.15.
    float level = std::min(lowest + 0.5f, ground(p.centre.x, p.centre.y) + 0.15f);
    auto* pond = engine_.createObject("Pond", parent);
    pond->transform().localPosition = {p.centre.x, level, p.centre.y};
    pond->transform().localScale = {p.radius * 2.0f, 1.0f, p.radius * 2.0f};
    auto* m = pond->addComponent<engine::ModelRenderer>();
    m->model = "water";
  }
}

float WildlifeBuilder::ground(float x, float z) const {
  // The sampled height is relative to the terrain object, so its own y is added to get a world
  // height.
  return terrain_.sampleHeight({x, 0.0f, z}) + terrain_.position().y;
}

// Builds one template per species on first use and returns the same one afterwards, so a change to
// it shows in the bodies of the whole species.
engine::SceneObject* WildlifeBuilder::deadBody(const std::string& species, bool bird) {
  auto it = deadBodies_.find(species);
  if (it != deadBodies_.end()) return it->second;
  auto* t = engine_.createTemplate("Dead" + species);
  auto* m = t->addComponent<engine::ModelRenderer>();
  m->model = "dead_" + modelName(species);
  // The body lets out its last call, if sound is on.
  auto* src = t->addComponent<engine::AudioSource>();
  src->clip = clips::death(modelName(species));
  src->playOnAwake = true;
  src->spatial = true;
  t->addComponent<DeadSoundSet>();
  // Namesakes of the live animal's zones, so the pose is copied onto them.
  engine_.createObject("Body", t);
  engine_.createObject("Head", t);
  (void)bird;
  deadBodies_[species] = t;
  return t;
}

engine::SceneObject* WildlifeBuilder::addAnimal(engine::SceneObject* parent, const HerdData& herd, engine::Vec2 home,
                                                int index) {
  const GroundSpeciesData& b = groundBuild(species_, herd.species);
  auto* a = engine_.createObject(herd.species + "_" + std::to_string(index), parent);
  a->setTag(herd.species);
  const bool river = inRiver(herd);
  // Moved before anything is placed, so that the waypoints below circle the spot in the water and
  // not the one on land.
  if (river) home = toRiver(home);
  a->transform().localPosition = onGround(home);
  a->transform().localRotation = engine::yawPitch(next() * 360.0f, 0.0f);

  auto* m = a->addComponent<engine::ModelRenderer>();
  m->model = modelName(herd.species);

  auto* anim = a->addComponent<engine::Animation>();
  // A species the mover does not know gets none of these three clips.
  if (const MovetoWayPoint::Species* s = MovetoWayPoint::speciesOf(b.species))
    for (const char* clip : {s->walk, s->run, s->idle}) anim->addClip(clip, 1.2f);
  if (herd.species == "Lion") anim->addClip("Attack", 1.0f, false);

  auto* src = a->addComponent<engine::AudioSource>();
  src->spatial = true;

  auto* agent = a->addComponent<engine::NavMeshAgent>();
  agent->speed = b.walkSpeed;
  agent->stoppingDistance = 1.0f;

  // Waypoints must not be children of the animal, or they would travel with it. One shared root is
  // made for the first animal and reused; it sits beside the parent where that has a parent
  // itself, which keeps it out of the child count addHerd numbers animals by.
  if (!waypointRoot_) waypointRoot_ = engine_.createObject("Waypoints", parent->parent() ? parent->parent() : parent);
  auto* mover = a->addComponent<MovetoWayPoint>();
  mover->attackDistance = herd.attackDistance;
  if (!b.call.empty()) mover->AnimalRoar = clips::call(b.call, modelName(herd.species));
  if (herd.species == "Lion") mover->AttackSound = clips::call("attack", "lion");
  float phase = next() * 6.2831853f;
  for (int k = 0; k < 4; ++k) {
    // Four points a quarter turn apart on a circle of radius `spread` around home, turned by a
    // random phase so that herd members do not walk the same pattern.
    float ang = phase + k * 1.5707963f;
    engine::Vec2 p = home + herd.spread * engine::Vec2(std::cos(ang), std::sin(ang));
    if (river) p = toRiver(p);
    auto* wp = engine_.createObject(a->name() + "_wp" + std::to_string(k), waypointRoot_);
    wp->transform().localPosition = onGround(p);
    mover->wayPoints.push_back(wp);
  }

  auto* dm = a->addComponent<DamageManager>();
  dm->hp = herd.hp;
  dm->Score = herd.hp / 10;
  engine::SceneObject* body = deadBody(herd.species, false);
  // The one template fills all three slots.
  dm->deadbody = {body, body, body};
  a->addComponent<HitReaction>();

  float l = b.length, h = b.height;
  // For a length of 2, a height of 1.5 and a head radius of 0.2, the body box is 0.9 x 0.9 x 1.6
  // centred 0.9 up, and the head sits 1.425 up and 1.1 forward along z.
  addZones(engine_, a, dm, {l * 0.45f, h * 0.6f, l * 0.8f}, {0.0f, h * 0.6f, 0.0f}, b.headRadius,
           {0.0f, h * 0.95f, l * 0.5f + b.headRadius * 0.5f});
  return a;
}

void WildlifeBuilder::addHerd(engine::SceneObject* parent, const HerdData& herd, engine::Vec2 routePoint,
                              engine::Vec2 routeNext) {
  // Gather beside the route, on the outer side, so the vehicle passes them at a shootable range.
  engine::Vec2 along = engine::normalizedOrZero(routeNext - routePoint);
  // The direction turned by 90 degrees: (1, 0) gives (0, 1). If both route points coincide it is
  // zero, and the herd gathers on the route itself.
  engine::Vec2 side(-along.y, along.x);
  if (next() < 0.5f) side = -side;
  engine::Vec2 centre = routePoint + side * herd.offset;
  // The pond's radius covers the homes drawn below: they lie within 0.75 of the spread on each
  // axis, so at most about 1.06 of it from the centre, and the radius is 1.1 of it plus 6 m.
  if (inRiver(herd))
    centre = toRiver(centre);
  else if (livesInWater(herd.species))
    ponds_.push_back({centre, herd.spread * 1.1f + 6.0f});
  for (int i = 0; i < herd.count; ++i) {
    engine::Vec2 home = centre + (nextPoint() - 0.5f) * (herd.spread * 1.5f);
    home = glm::clamp(home, engine::Vec2(5.0f), engine::Vec2(data_.size - 5.0f));
    // Numbered by the children already there, so several herds under one parent do not repeat a
    // number.
    addAnimal(parent, herd, home, static_cast<int>(parent->children().size()));
  }
}

void WildlifeBuilder::addFlock(engine::SceneObject* parent, const HerdData& flock, engine::Vec2 routePoint,
                               engine::Vec2 routeNext) {
  const BirdSpeciesData& b = birdBuild(species_, flock.species);
  engine::Vec2 along = engine::normalizedOrZero(routeNext - routePoint);
  engine::Vec2 side(-along.y, along.x);
  // Unlike a herd's, the side is not drawn: the sign of the offset decides it.
  engine::Vec2 centre = routePoint + side * flock.offset;
  bool water = livesInWater(flock.species), river = inRiver(flock);
  // Birds of a river float on it; elsewhere they stand on the ground (a pond's floor).
  auto place = [&](engine::Vec2 p, float lift) {
    if (!river) return onGround(p, lift);
    p = toRiver(p);
    return engine::Vec3(p.x, nearestRiver(p).middle.y - 0.08f, p.y);
  };
  if (river)
    centre = toRiver(centre);
  else if (water)
    ponds_.push_back({centre, flock.spread * 1.2f + 5.0f});
  for (int i = 0; i < flock.count; ++i) {
    engine::Vec2 home = centre + (nextPoint() - 0.5f) * flock.spread;
    // Flight and walk points go under the same parent, eleven children a bird with itself, so the
    // numbers in an empty parent run 0, 11, 22.
    auto* o = engine_.createObject(flock.species + "_" + std::to_string(parent->children().size()), parent);
    o->setTag(flock.species);
    o->transform().localPosition = place(home, flock.mode == "fly" && !water ? 12.0f : 0.0f);
    auto* m = o->addComponent<engine::ModelRenderer>();
    m->model = modelName(flock.species);
    auto* anim = o->addComponent<engine::Animation>();
    for (const std::string& clip : b.idle) anim->addClip(clip, 1.5f);
    anim->addClip("walk", 1.0f);
    anim->addClip(b.fly, 0.6f);
    auto* bird = o->addComponent<moveToPoint>();
    bird->Range = flock.attackDistance;
    bird->MoveSpeed = flock.mode == "walk" ? 0.6f : b.speed;
    // Idle birds take the three idle flags in turn: birds 0 and 3 the first, 1 and 4 the second, 2
    // and 5 the third.
    bird->isIdle = flock.mode == "idle" && i % 3 == 0;
    bird->isIdleTwo = flock.mode == "idle" && i % 3 == 1;
    bird->isIdleThree = flock.mode == "idle" && i % 3 == 2;
    bird->isWalk = flock.mode == "walk";
    bird->isFly = flock.mode == "fly";
    float phase = next() * 6.2831853f;
    // Land birds circle 25 to 40 m out. Water birds stay within the spread and skip this draw, as
    // they do the height draw for each flight point.
    float radius = water ? flock.spread : 25.0f + next() * 15.0f;
    for (int k = 0; k < 5; ++k) {
      // A fifth of a turn between points. The walk points use the same angles on a circle of 3 m.
      float ang = phase + k * 1.2566371f;
      engine::Vec2 p = home + radius * engine::Vec2(std::cos(ang), std::sin(ang));
      p = glm::clamp(p, engine::Vec2(5.0f), engine::Vec2(data_.size - 5.0f));
      auto* fp = engine_.createObject(o->name() + "_fly" + std::to_string(k), parent);
      // Land birds' flight points hang 14 to 22 m over the ground below each of them, so the path
      // rises and falls with the terrain.
      fp->transform().localPosition = place(p, water ? 0.0f : 14.0f + next() * 8.0f);
      bird->FlyPoint.push_back(fp);
      engine::Vec2 w = home + 3.0f * engine::Vec2(std::cos(ang), std::sin(ang));
      auto* wp = engine_.createObject(o->name() + "_walk" + std::to_string(k), parent);
      wp->transform().localPosition = place(w, 0.0f);
      bird->WalkPoint.push_back(wp);
    }
    auto* dm = o->addComponent<DamageManager>();
    dm->hp = flock.hp;
    dm->Score = 5;
    engine::SceneObject* body = deadBody(flock.species, true);
    dm->deadbody = {body, body, body};
    float s = b.size;
    addZones(engine_, o, dm, {s, s * 0.6f, s * 1.2f}, {0.0f, s * 0.4f, 0.0f}, s * 0.3f, {0.0f, s * 0.7f, s * 0.6f});
  }
}

void WildlifeBuilder::addProps(engine::SceneObject* parent, int trees, int rocks, const std::string& palette,
                               const std::vector<engine::Vec2>& route) {
  // True when a point keeps 12 m from the route and 4 m from a river's edge. The route is treated
  // as a closed loop, its last point joined to the first; an empty one rules nothing out.
  auto farFromRoute = [&](engine::Vec2 p) {
    for (size_t i = 0; i < route.size(); ++i) {
      engine::Vec2 a = route[i], b = route[(i + 1) % route.size()];
      engine::Vec2 ab = b - a;
      // Finds the nearest point of the stretch, clamped to its ends: for (0, 0) to (10, 0) and p =
      // (13, 4), t is 1 and the distance 5, so p is refused. The small minimum avoids dividing by
      // zero where two points coincide.
      float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
      if (glm::length(p - (a + ab * t)) < 12.0f) return false;
    }
    for (const engine::River& r : rivers_) {
      engine::Vec3 q = r.nearest(p);
      if (glm::length(p - engine::Vec2(q.x, q.z)) < r.width * 0.5f + 4.0f) return false;
    }
    return true;
  };
  const char* treeModel = palette == "savanna" ? "acacia" : palette == "forest" || palette == "snow" ? "pine" : "tree";
  // Anywhere over the field, wherever its corner lies.
  const engine::Vec2 corner(terrain_.position().x, terrain_.position().z);
  // Gives up after four tries per tree, so a field crowded by route and rivers ends up with fewer
  // trees instead of looping forever. A refused try still uses two draws.
  for (int i = 0, placed = 0; placed < trees && i < trees * 4; ++i) {
    engine::Vec2 p = corner + nextPoint() * data_.size;
    if (!farFromRoute(p)) continue;
    auto* t = engine_.createObject("Tree", parent);
    t->transform().localPosition = onGround(p);
    float s = 0.8f + next() * 0.7f;
    t->transform().localScale = engine::Vec3(s);
    t->transform().localRotation = engine::yawPitch(next() * 360.0f, 0.0f);
    auto* m = t->addComponent<engine::ModelRenderer>();
    m->model = treeModel;
    auto* c = t->addComponent<engine::CapsuleCollider>();
    c->radius = 0.4f;
    c->height = 6.0f;
    // Half the height, so the capsule stands on the tree's origin at ground level.
    c->center = {0.0f, 3.0f, 0.0f};
    c->isStatic = true;
    ++placed;
  }
  // The same limit of tries as for trees. These draws follow the trees', so another number of
  // trees also moves the rocks.
  for (int i = 0, placed = 0; placed < rocks && i < rocks * 4; ++i) {
    engine::Vec2 p = corner + nextPoint() * data_.size;
    if (!farFromRoute(p)) continue;
    auto* r = engine_.createObject("Rock", parent);
    // Sunk by 0.2 so that a rock on a slope does not show a gap beneath it.
    r->transform().localPosition = onGround(p, -0.2f);
    float s = 0.6f + next() * 1.4f;
    r->transform().localScale = engine::Vec3(s);
    auto* m = r->addComponent<engine::ModelRenderer>();
    m->model = "rock";
    auto* rc = r->addComponent<engine::SphereCollider>();
    rc->radius = 0.9f;
    rc->isStatic = true;
    ++placed;
  }
}

}  // namespace wildpath::content
