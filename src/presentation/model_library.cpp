#include "presentation/model_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "presentation/mesh_builder.h"

namespace presentation {

namespace {

using glm::vec2;
using glm::vec3;

constexpr std::array<std::string_view, 8> kGroundSpecies = {"stag",  "bear",  "wolf",      "boar",
                                                            "hippo", "rhino", "crocodile", "lion"};
constexpr std::array<std::string_view, 5> kBirds = {"eagle", "owl", "duck", "pigeon", "crow"};
constexpr std::array<std::string_view, 17> kProps = {"pickup", "pine",    "tree",  "rock",      "bush",  "rifle",
                                                     "bullet", "snowman", "water", "hut",       "fence", "impact",
                                                     "acacia", "log",     "ridge", "fireflies", "hide"};

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

glm::mat4 rotX(float rad) { return glm::rotate(glm::mat4(1.0f), rad, vec3(1, 0, 0)); }
glm::mat4 rotZ(float rad) { return glm::rotate(glm::mat4(1.0f), rad, vec3(0, 0, 1)); }
glm::mat4 at(vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// ---- ground animals -----------------------------------------------------------------------------

struct Quadruped {
  float length, height, width, bodyY;  // body box, bodyY its underside
  float legWidth;
  float neckLength, neckAngle;  // radians from upright, leaning forward
  vec3 head;                    // head box size
  float snout;                  // snout length
  float tail;                   // tail length
  vec3 coat, legs, face;
  float taper = 0.85f;   // hindquarters narrower than the shoulders
  bool splayed = false;  // crocodile legs stick out sideways
  std::function<void(MeshBuilder&, vec3 headCenter)> extras;
};

void buildQuadruped(MeshBuilder& b, const Quadruped& q) {
  float hipY = q.bodyY + q.height * 0.35f;
  float lx = q.width * 0.5f - q.legWidth * 0.5f;
  float lz = q.length * 0.5f - q.legWidth * 0.9f;
  const Bone legBones[4] = {Bone::LegFrontLeft, Bone::LegFrontRight, Bone::LegBackLeft, Bone::LegBackRight};
  const float sx[4] = {-1, 1, -1, 1}, sz[4] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    float x = sx[i] * (q.splayed ? lx + q.legWidth * 1.2f : lx), z = sz[i] * lz;
    b.part(legBones[i], vec3(x, hipY, z));
    b.taperedBox(vec3(x, 0.0f, z), vec2(q.legWidth * 0.7f), vec2(q.legWidth), hipY, q.legs);
    b.box(vec3(x, 0.04f, z + 0.03f), vec3(q.legWidth * 0.8f, 0.08f, q.legWidth * 0.9f), q.legs * 0.6f);
  }
  b.part(Bone::Body);
  // Body: shoulders at +z broader than the haunches.
  b.with(at(vec3(0, q.bodyY, 0)) * rotX(glm::half_pi<float>()), [&] {
    b.taperedBox(vec3(0, -q.length * 0.5f, q.height * -0.5f), vec2(q.width * q.taper, q.height * q.taper),
                 vec2(q.width, q.height), q.length, q.coat);
  });
  vec3 shoulder(0, q.bodyY + q.height * 0.75f, q.length * 0.5f - 0.05f);
  b.part(Bone::Head, shoulder);
  vec3 neckTop = shoulder + vec3(0, std::cos(q.neckAngle), std::sin(q.neckAngle)) * q.neckLength;
  if (q.neckLength > 0.01f) {
    b.with(at(shoulder) * rotX(q.neckAngle), [&] {
      b.taperedBox(vec3(0, -0.1f, 0), vec2(q.head.x * 0.9f, q.head.y * 0.9f), vec2(q.head.x * 0.6f, q.head.y * 0.6f),
                   q.neckLength + 0.1f, q.coat * 0.95f);
    });
  }
  vec3 headCenter = neckTop + vec3(0, 0, q.head.z * 0.3f);
  b.box(headCenter, q.head, q.face);
  if (q.snout > 0.0f)
    b.with(at(headCenter + vec3(0, -q.head.y * 0.15f, q.head.z * 0.5f)) * rotX(glm::half_pi<float>()), [&] {
      b.taperedBox(vec3(0), vec2(q.head.x * 0.7f, q.head.y * 0.6f), vec2(q.head.x * 0.45f, q.head.y * 0.4f), q.snout,
                   q.face * 0.9f);
    });
  // Eyes: two dark specks either side of the head.
  for (float s : {-1.0f, 1.0f})
    b.box(headCenter + vec3(s * q.head.x * 0.5f, q.head.y * 0.2f, q.head.z * 0.25f), vec3(0.03f, 0.05f, 0.05f),
          vec3(0.05f));
  if (q.extras) q.extras(b, headCenter);
  vec3 rump(0, q.bodyY + q.height * 0.8f, -q.length * 0.5f);
  b.part(Bone::Tail, rump);
  if (q.tail > 0.0f)
    b.with(at(rump) * rotX(-2.4f),
           [&] { b.taperedBox(vec3(0), vec2(q.legWidth * 0.5f), vec2(q.legWidth * 0.2f), q.tail, q.coat * 0.8f); });
}

Quadruped species(std::string_view s) {
  const float pi = glm::pi<float>();
  if (s == "stag") {
    Quadruped q{1.5f,
                0.55f,
                0.42f,
                0.85f,
                0.12f,
                0.55f,
                0.5f,
                {0.22f, 0.24f, 0.42f},
                0.18f,
                0.15f,
                {0.55f, 0.36f, 0.2f},
                {0.45f, 0.3f, 0.18f},
                {0.5f, 0.33f, 0.2f},
                0.85f,
                false,
                nullptr};
    q.extras = [](MeshBuilder& b, vec3 h) {
      vec3 antler(0.85f, 0.78f, 0.65f);
      for (float sd : {-1.0f, 1.0f}) {
        vec3 root = h + vec3(sd * 0.08f, 0.1f, -0.05f);
        b.with(at(root) * rotZ(-sd * 0.45f), [&] {
          b.taperedBox(vec3(0), vec2(0.04f), vec2(0.025f), 0.55f, antler);
          for (float y : {0.18f, 0.34f, 0.5f})
            b.with(at(vec3(0, y, 0)) * rotX(0.9f) * rotZ(sd * 0.3f),
                   [&] { b.taperedBox(vec3(0), vec2(0.03f), vec2(0.015f), 0.22f, antler); });
        });
      }
      for (float sd : {-1.0f, 1.0f})
        b.with(at(h + vec3(sd * 0.12f, 0.08f, -0.1f)) * rotZ(-sd * 1.2f),
               [&] { b.taperedBox(vec3(0), vec2(0.06f, 0.03f), vec2(0.03f, 0.02f), 0.14f, vec3(0.5f, 0.33f, 0.2f)); });
    };
    return q;
  }
  if (s == "bear")
    return {1.7f,
            0.85f,
            0.75f,
            0.5f,
            0.24f,
            0.25f,
            0.9f,
            {0.42f, 0.4f, 0.42f},
            0.16f,
            0.08f,
            {0.3f, 0.2f, 0.12f},
            {0.24f, 0.16f, 0.1f},
            {0.33f, 0.22f, 0.13f},
            0.9f,
            false,
            [](MeshBuilder& b, vec3 h) {
              for (float sd : {-1.0f, 1.0f})
                b.box(h + vec3(sd * 0.16f, 0.22f, -0.05f), vec3(0.1f, 0.1f, 0.06f), vec3(0.25f, 0.17f, 0.1f));
            }};
  if (s == "wolf")
    return {1.1f,
            0.38f,
            0.3f,
            0.5f,
            0.09f,
            0.3f,
            0.9f,
            {0.22f, 0.22f, 0.26f},
            0.2f,
            0.45f,
            {0.5f, 0.5f, 0.52f},
            {0.42f, 0.42f, 0.44f},
            {0.55f, 0.55f, 0.57f},
            0.85f,
            false,
            [](MeshBuilder& b, vec3 h) {
              for (float sd : {-1.0f, 1.0f})
                b.with(at(h + vec3(sd * 0.07f, 0.1f, -0.04f)),
                       [&] { b.taperedBox(vec3(0), vec2(0.07f, 0.04f), vec2(0.01f), 0.12f, vec3(0.4f, 0.4f, 0.42f)); });
            }};
  if (s == "boar")
    return {1.2f,
            0.55f,
            0.45f,
            0.3f,
            0.11f,
            0.1f,
            1.2f,
            {0.3f, 0.32f, 0.34f},
            0.18f,
            0.15f,
            {0.28f, 0.22f, 0.18f},
            {0.2f, 0.16f, 0.13f},
            {0.25f, 0.2f, 0.16f},
            0.8f,
            false,
            [](MeshBuilder& b, vec3 h) {
              for (float sd : {-1.0f, 1.0f})
                b.with(at(h + vec3(sd * 0.1f, -0.1f, 0.3f)) * rotX(0.5f),
                       [&] { b.taperedBox(vec3(0), vec2(0.03f), vec2(0.01f), 0.12f, vec3(0.95f, 0.92f, 0.82f)); });
            }};
  if (s == "hippo")
    return {2.6f,
            1.0f,
            1.1f,
            0.35f,
            0.3f,
            0.1f,
            1.3f,
            {0.7f, 0.55f, 0.6f},
            0.35f,
            0.2f,
            {0.45f, 0.38f, 0.42f},
            {0.4f, 0.33f, 0.37f},
            {0.52f, 0.42f, 0.45f},
            0.95f,
            false,
            [](MeshBuilder& b, vec3 h) {
              for (float sd : {-1.0f, 1.0f})
                b.box(h + vec3(sd * 0.22f, 0.3f, -0.1f), vec3(0.1f, 0.08f, 0.06f), vec3(0.4f, 0.32f, 0.36f));
            }};
  if (s == "rhino")
    return {2.8f,
            1.05f,
            0.95f,
            0.6f,
            0.28f,
            0.2f,
            1.25f,
            {0.5f, 0.5f, 0.7f},
            0.3f,
            0.25f,
            {0.5f, 0.49f, 0.47f},
            {0.44f, 0.43f, 0.41f},
            {0.55f, 0.54f, 0.52f},
            0.9f,
            false,
            [](MeshBuilder& b, vec3 h) {
              b.with(at(h + vec3(0, 0.1f, 0.5f)) * rotX(0.35f),
                     [&] { b.cone(vec3(0), 0.1f, 0.45f, 6, vec3(0.85f, 0.82f, 0.75f)); });
              b.with(at(h + vec3(0, 0.2f, 0.25f)), [&] { b.cone(vec3(0), 0.07f, 0.2f, 6, vec3(0.85f, 0.82f, 0.75f)); });
            }};
  if (s == "crocodile") {
    Quadruped q{2.0f,
                0.3f,
                0.55f,
                0.12f,
                0.12f,
                0.0f,
                0.0f,
                {0.35f, 0.22f, 0.35f},
                0.6f,
                1.6f,
                {0.3f, 0.38f, 0.2f},
                {0.26f, 0.33f, 0.17f},
                {0.32f, 0.4f, 0.22f},
                0.9f,
                true,
                nullptr};
    q.extras = [](MeshBuilder& b, vec3 h) {
      for (float z = -0.9f; z <= 0.9f; z += 0.3f)
        b.box(vec3(0, 0.45f, z), vec3(0.12f, 0.06f, 0.12f), vec3(0.22f, 0.28f, 0.15f));
      (void)h;
    };
    (void)pi;
    return q;
  }
  if (s == "lion")
    return {1.8f,
            0.62f,
            0.5f,
            0.65f,
            0.16f,
            0.3f,
            0.8f,
            {0.34f, 0.34f, 0.34f},
            0.16f,
            0.7f,
            {0.78f, 0.6f, 0.36f},
            {0.72f, 0.55f, 0.33f},
            {0.8f, 0.62f, 0.38f},
            0.85f,
            false,
            [](MeshBuilder& b, vec3 h) {
              b.blob(h + vec3(0, 0.02f, -0.1f), vec3(0.34f, 0.36f, 0.26f), vec3(0.45f, 0.28f, 0.12f), 0.2f, 7);
            }};
  return species("wolf");
}

// ---- birds --------------------------------------------------------------------------------------

struct Bird {
  float size;  // body length
  vec3 body, wing, head, beak;
  float span;  // wing span
};

Bird bird(std::string_view s) {
  if (s == "eagle")
    return {0.8f, {0.35f, 0.22f, 0.12f}, {0.3f, 0.2f, 0.1f}, {0.95f, 0.95f, 0.92f}, {0.95f, 0.8f, 0.2f}, 2.0f};
  if (s == "owl")
    return {0.5f, {0.55f, 0.45f, 0.33f}, {0.48f, 0.38f, 0.28f}, {0.6f, 0.5f, 0.38f}, {0.3f, 0.25f, 0.2f}, 1.1f};
  if (s == "duck")
    return {0.5f, {0.55f, 0.45f, 0.35f}, {0.5f, 0.42f, 0.32f}, {0.1f, 0.45f, 0.2f}, {0.95f, 0.6f, 0.1f}, 0.85f};
  if (s == "pigeon")
    return {0.32f, {0.55f, 0.57f, 0.62f}, {0.5f, 0.52f, 0.57f}, {0.4f, 0.45f, 0.55f}, {0.3f, 0.3f, 0.3f}, 0.6f};
  return {0.45f, {0.08f, 0.08f, 0.1f}, {0.06f, 0.06f, 0.08f}, {0.1f, 0.1f, 0.12f}, {0.15f, 0.15f, 0.15f},
          0.9f};  // crow
}

void buildBird(MeshBuilder& b, const Bird& d) {
  float s = d.size;
  float bodyY = s * 0.45f;
  for (float sd : {-1.0f, 1.0f}) {
    b.part(sd < 0 ? Bone::LegFrontLeft : Bone::LegFrontRight, vec3(sd * s * 0.1f, bodyY * 0.7f, 0));
    b.box(vec3(sd * s * 0.1f, bodyY * 0.35f, 0), vec3(s * 0.04f, bodyY * 0.7f, s * 0.04f), vec3(0.8f, 0.6f, 0.2f));
  }
  b.part(Bone::Body);
  b.blob(vec3(0, bodyY + s * 0.15f, 0), vec3(s * 0.28f, s * 0.26f, s * 0.5f), d.body, 0.05f, 3);
  b.with(at(vec3(0, bodyY + s * 0.2f, -s * 0.45f)) * rotX(-1.8f),
         [&] { b.taperedBox(vec3(0), vec2(s * 0.3f, s * 0.05f), vec2(s * 0.45f, s * 0.03f), s * 0.35f, d.wing); });
  vec3 neck(0, bodyY + s * 0.3f, s * 0.35f);
  b.part(Bone::Head, neck);
  vec3 head = neck + vec3(0, s * 0.18f, s * 0.08f);
  b.blob(head, vec3(s * 0.17f), d.head, 0.0f, 5);
  b.with(at(head + vec3(0, -s * 0.02f, s * 0.14f)) * rotX(glm::half_pi<float>()),
         [&] { b.cone(vec3(0), s * 0.06f, s * 0.18f, 5, d.beak); });
  for (float sd : {-1.0f, 1.0f}) b.box(head + vec3(sd * s * 0.15f, s * 0.04f, s * 0.07f), vec3(s * 0.03f), vec3(0.02f));
  for (float sd : {-1.0f, 1.0f}) {
    vec3 shoulder(sd * s * 0.22f, bodyY + s * 0.3f, s * 0.05f);
    b.part(sd < 0 ? Bone::WingLeft : Bone::WingRight, shoulder);
    float half = d.span * 0.5f - s * 0.2f;
    // A wing: a flat slab from the shoulder outward, narrowing at the tip.
    b.with(at(shoulder) * rotZ(-sd * glm::half_pi<float>()), [&] {
      b.taperedBox(vec3(0), vec2(s * 0.05f, s * 0.45f), vec2(s * 0.02f, s * 0.2f), half, d.wing, vec2(0, -s * 0.1f));
    });
  }
}

// ---- props --------------------------------------------------------------------------------------

void buildPickup(MeshBuilder& b) {
  vec3 paint(0.7f, 0.12f, 0.1f), dark(0.12f), glass(0.5f, 0.65f, 0.75f);
  b.box(vec3(0, 0.75f, 0), vec3(2.0f, 0.5f, 5.0f), paint);                         // chassis
  b.box(vec3(0, 1.35f, 0.9f), vec3(1.9f, 0.75f, 1.6f), paint * 0.95f);             // cabin
  b.box(vec3(0, 1.4f, 1.72f), vec3(1.7f, 0.5f, 0.05f), glass);                     // windscreen
  b.box(vec3(0, 0.95f, -1.4f), vec3(2.0f, 0.12f, 2.2f), vec3(0.3f, 0.25f, 0.2f));  // bed floor
  for (float sd : {-1.0f, 1.0f}) b.box(vec3(sd * 0.95f, 1.2f, -1.4f), vec3(0.1f, 0.5f, 2.2f), paint);
  b.box(vec3(0, 1.2f, -2.5f), vec3(2.0f, 0.5f, 0.1f), paint);
  b.box(vec3(0, 0.9f, 2.55f), vec3(1.9f, 0.3f, 0.1f), vec3(0.6f));  // bumper
  for (float sd : {-1.0f, 1.0f})
    for (float z : {1.6f, -1.6f})
      b.with(at(vec3(sd * 1.0f, 0.45f, z)) * rotZ(glm::half_pi<float>()),
             [&] { b.cylinder(vec3(0, -0.18f, 0), 0.45f, 0.36f, 10, dark); });
}

// The butt plate at the origin, the muzzle 1.1 ahead along +z: placed at the shoulder, it reaches
// forward out of the view's lower right.
void buildRifle(MeshBuilder& b) {
  vec3 wood(0.45f, 0.27f, 0.13f), metal(0.15f, 0.15f, 0.17f), scope(0.08f);
  b.with(at(vec3(0, 0, 0.2f)), [&] {
    b.taperedBox(vec3(0, -0.06f, -0.2f), vec2(0.045f, 0.12f), vec2(0.045f, 0.07f), 0.12f, wood);  // butt
    b.box(vec3(0, -0.02f, 0.12f), vec3(0.05f, 0.07f, 0.5f), wood);                                // stock
    b.box(vec3(0, -0.07f, 0.05f), vec3(0.04f, 0.08f, 0.05f), wood * 0.9f);                        // grip
    b.with(at(vec3(0, 0.01f, 0.3f)) * rotX(glm::half_pi<float>()),
           [&] { b.cylinder(vec3(0), 0.011f, 0.6f, 8, metal); });
    b.with(at(vec3(0, 0.075f, 0.02f)) * rotX(glm::half_pi<float>()), [&] {
      b.cylinder(vec3(0), 0.022f, 0.32f, 10, scope);
      b.cylinder(vec3(0, 0.24f, 0), 0.03f, 0.09f, 10, scope);
      b.cylinder(vec3(0, -0.02f, 0), 0.027f, 0.05f, 10, scope);
    });
    b.box(vec3(0, 0.04f, 0.06f), vec3(0.018f, 0.03f, 0.025f), metal);
    b.box(vec3(0, 0.04f, 0.24f), vec3(0.018f, 0.03f, 0.025f), metal);
    b.box(vec3(0.035f, 0.02f, 0.0f), vec3(0.04f, 0.014f, 0.014f), metal);  // bolt handle
  });
}

void buildPine(MeshBuilder& b) {
  b.cylinder(vec3(0), 0.18f, 2.0f, 6, vec3(0.35f, 0.24f, 0.15f));
  b.part(Bone::Foliage, vec3(0));
  vec3 green(0.12f, 0.32f, 0.16f);
  b.cone(vec3(0, 1.2f, 0), 1.6f, 2.6f, 7, green);
  b.cone(vec3(0, 2.6f, 0), 1.25f, 2.3f, 7, green * 1.08f);
  b.cone(vec3(0, 3.9f, 0), 0.9f, 2.1f, 7, green * 1.16f);
}

void buildTree(MeshBuilder& b) {
  b.taperedBox(vec3(0), vec2(0.4f), vec2(0.25f), 2.4f, vec3(0.38f, 0.26f, 0.16f));
  b.part(Bone::Foliage, vec3(0));
  b.blob(vec3(0, 3.4f, 0), vec3(1.7f, 1.5f, 1.7f), vec3(0.25f, 0.48f, 0.18f), 0.18f, 11);
  b.blob(vec3(0.7f, 2.9f, 0.3f), vec3(1.0f), vec3(0.22f, 0.44f, 0.16f), 0.2f, 12);
  b.blob(vec3(-0.6f, 3.0f, -0.4f), vec3(1.0f), vec3(0.27f, 0.5f, 0.2f), 0.2f, 13);
}

void buildSnowman(MeshBuilder& b) {
  vec3 snow(0.95f, 0.96f, 1.0f);
  b.blob(vec3(0, 0.45f, 0), vec3(0.5f), snow, 0.04f, 21);
  b.blob(vec3(0, 1.15f, 0), vec3(0.36f), snow, 0.04f, 22);
  b.blob(vec3(0, 1.68f, 0), vec3(0.25f), snow, 0.04f, 23);
  b.with(at(vec3(0, 1.68f, 0.22f)) * rotX(glm::half_pi<float>()),
         [&] { b.cone(vec3(0), 0.05f, 0.28f, 6, vec3(0.95f, 0.5f, 0.1f)); });
  for (float sd : {-1.0f, 1.0f}) b.box(vec3(sd * 0.09f, 1.75f, 0.22f), vec3(0.05f), vec3(0.05f));
  b.cylinder(vec3(0, 1.88f, 0), 0.2f, 0.05f, 10, vec3(0.08f));
  b.cylinder(vec3(0, 1.9f, 0), 0.13f, 0.3f, 10, vec3(0.08f));
}

void buildHut(MeshBuilder& b) {
  vec3 log(0.45f, 0.3f, 0.18f);
  b.box(vec3(0, 1.2f, 0), vec3(4.0f, 2.4f, 3.2f), log);
  b.taperedBox(vec3(0, 2.4f, 0), vec2(4.6f, 3.8f), vec2(4.6f, 0.1f), 1.5f, vec3(0.35f, 0.16f, 0.12f));
  b.box(vec3(0, 0.9f, 1.61f), vec3(0.9f, 1.8f, 0.05f), vec3(0.25f, 0.16f, 0.1f));
}

}  // namespace

ModelInfo ModelLibrary::resolve(std::string_view name) {
  std::string n = lower(name);
  ModelInfo info;
  // The terrain is drawn from its height field; its model name only carries the palette.
  if (n.rfind("terrain", 0) == 0) return {"terrain", ModelFamily::Terrain, false};
  if (n.rfind("dead_", 0) == 0) {
    ModelInfo inner = resolve(n.substr(5));
    if (inner.family == ModelFamily::Quadruped || inner.family == ModelFamily::Bird) {
      inner.dead = true;
      return inner;
    }
  }
  for (auto s : kGroundSpecies)
    if (n == s) return {std::string(s), ModelFamily::Quadruped, false};
  for (auto s : kBirds)
    if (n == s) return {std::string(s), ModelFamily::Bird, false};
  for (auto s : kProps)
    if (n == s) {
      info.resolved = std::string(s);
      break;
    }
  if (info.resolved.empty()) {
    // Words that scene makers use for the same things.
    static const std::pair<const char*, const char*> words[] = {
        {"deer", "stag"},   {"croc", "crocodile"}, {"pine", "pine"},      {"fir", "pine"},    {"tree", "tree"},
        {"rock", "rock"},   {"stone", "rock"},     {"bush", "bush"},      {"shrub", "bush"},  {"truck", "pickup"},
        {"car", "pickup"},  {"gun", "rifle"},      {"lake", "water"},     {"river", "water"}, {"pond", "water"},
        {"water", "water"}, {"house", "hut"},      {"cabin", "hut"},      {"hut", "hut"},     {"blood", "impact"},
        {"dust", "impact"}, {"spark", "impact"},   {"snowman", "snowman"}};
    for (auto& [w, model] : words)
      if (n.find(w) != std::string::npos) {
        ModelInfo again = resolve(model);
        return again;
      }
    info.resolved = "crate";
  }
  if (info.resolved == "pine" || info.resolved == "tree" || info.resolved == "bush" || info.resolved == "acacia")
    info.family = ModelFamily::Foliage;
  if (info.resolved == "water") info.family = ModelFamily::Water;
  if (info.resolved == "impact" || info.resolved == "fireflies") info.family = ModelFamily::Effect;
  return info;
}

MeshData ModelLibrary::build(const ModelInfo& info) {
  MeshData mesh;
  MeshBuilder b(mesh);
  const std::string& n = info.resolved;
  if (info.family == ModelFamily::Quadruped) {
    if (info.dead) b.place(at(vec3(0, species(n).width * 0.5f, 0)) * rotZ(glm::half_pi<float>()));
    buildQuadruped(b, species(n));
  } else if (info.family == ModelFamily::Bird) {
    if (info.dead) b.place(at(vec3(0, bird(n).size * 0.3f, 0)) * rotZ(glm::half_pi<float>()));
    buildBird(b, bird(n));
  } else if (n == "pickup") {
    buildPickup(b);
  } else if (n == "pine") {
    buildPine(b);
  } else if (n == "tree") {
    buildTree(b);
  } else if (n == "bush") {
    b.part(Bone::Foliage, vec3(0));
    b.blob(vec3(0, 0.45f, 0), vec3(0.8f, 0.55f, 0.8f), vec3(0.2f, 0.42f, 0.15f), 0.25f, 31);
    b.blob(vec3(0.4f, 0.35f, 0.2f), vec3(0.5f, 0.4f, 0.5f), vec3(0.24f, 0.46f, 0.17f), 0.25f, 32);
  } else if (n == "rock") {
    b.blob(vec3(0, 0.35f, 0), vec3(1.0f, 0.7f, 0.85f), vec3(0.48f, 0.47f, 0.45f), 0.3f, 41);
  } else if (n == "rifle") {
    buildRifle(b);
  } else if (n == "bullet") {
    b.with(rotX(glm::half_pi<float>()), [&] {
      b.cylinder(vec3(0, -0.03f, 0), 0.006f, 0.04f, 6, vec3(0.8f, 0.6f, 0.25f));
      b.cone(vec3(0, 0.01f, 0), 0.006f, 0.02f, 6, vec3(0.7f, 0.45f, 0.2f));
    });
  } else if (n == "snowman") {
    buildSnowman(b);
  } else if (n == "hut") {
    buildHut(b);
  } else if (n == "fence") {
    vec3 wood(0.5f, 0.36f, 0.22f);
    for (float x : {-1.0f, 0.0f, 1.0f}) b.box(vec3(x, 0.5f, 0), vec3(0.1f, 1.0f, 0.1f), wood);
    for (float y : {0.4f, 0.8f}) b.box(vec3(0, y, 0), vec3(2.1f, 0.08f, 0.05f), wood);
  } else if (n == "water") {
    // A unit square at y = 0; the object's scale sizes it.
    b.quad(vec3(-0.5f, 0, -0.5f), vec3(-0.5f, 0, 0.5f), vec3(0.5f, 0, 0.5f), vec3(0.5f, 0, -0.5f),
           vec3(0.2f, 0.4f, 0.55f));
  } else if (n == "acacia") {
    vec3 bark(0.42f, 0.3f, 0.2f);
    b.taperedBox(vec3(0), vec2(0.35f), vec2(0.2f), 2.6f, bark);
    b.with(at(vec3(0, 2.2f, 0)) * rotZ(0.6f), [&] { b.taperedBox(vec3(0), vec2(0.18f), vec2(0.1f), 1.4f, bark); });
    b.part(Bone::Foliage, vec3(0));
    b.blob(vec3(0.2f, 3.4f, 0), vec3(2.6f, 0.45f, 2.3f), vec3(0.38f, 0.5f, 0.18f), 0.2f, 61);
  } else if (n == "log") {
    b.with(at(vec3(-1.4f, 0.25f, 0)) * rotZ(-glm::half_pi<float>()),
           [&] { b.cylinder(vec3(0), 0.25f, 2.8f, 8, vec3(0.4f, 0.28f, 0.17f)); });
  } else if (n == "ridge") {
    b.blob(vec3(0, 4.0f, 0), vec3(18.0f, 9.0f, 12.0f), vec3(0.5f, 0.47f, 0.42f), 0.25f, 71);
    b.blob(vec3(9.0f, 2.5f, 5.0f), vec3(9.0f, 6.0f, 7.0f), vec3(0.46f, 0.44f, 0.4f), 0.3f, 72);
  } else if (n == "hide") {
    vec3 wood(0.45f, 0.32f, 0.2f);
    for (float x : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) b.box(vec3(x, 1.2f, z), vec3(0.15f, 2.4f, 0.15f), wood * 0.8f);
    b.box(vec3(0, 2.4f, 0), vec3(2.4f, 0.15f, 2.4f), wood);
    b.box(vec3(0, 2.8f, 1.15f), vec3(2.4f, 0.8f, 0.08f), wood * 0.9f);
    b.taperedBox(vec3(0, 3.6f, 0), vec2(2.8f), vec2(0.2f), 1.0f, vec3(0.3f, 0.35f, 0.2f));
  } else if (n == "fireflies") {
    for (int k = 0; k < 14; ++k) {
      float a = k * 2.39996f, r = 1.0f + 0.6f * k;
      b.blob(vec3(std::cos(a) * r, 0.6f + 0.15f * (k % 5), std::sin(a) * r), vec3(0.05f), vec3(4.0f, 3.6f, 1.2f), 0.0f,
             80 + k);
    }
  } else if (n == "terrain") {
    // Nothing: drawn from the height field.
  } else if (n == "impact") {
    b.blob(vec3(0), vec3(0.15f), vec3(0.75f, 0.7f, 0.6f), 0.4f, 51);
  } else {
    // Anything unknown: a wooden crate, so a missing model shows up as a thing and not a hole.
    vec3 wood(0.6f, 0.45f, 0.28f);
    b.box(vec3(0, 0.5f, 0), vec3(1.0f), wood);
    for (float y : {0.05f, 0.95f}) b.box(vec3(0, y, 0), vec3(1.04f, 0.1f, 1.04f), wood * 0.7f);
  }
  return mesh;
}

}  // namespace presentation
