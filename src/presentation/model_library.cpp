/*
 * Turns a model name into coloured triangles, with every shape computed in code. A name enters
 * through resolve, which lower-cases it and settles on one model and family; build takes that
 * result and picks a routine, by family for animals and by name for the rest. Animals are tables
 * of proportions and colours from species and bird, which buildQuadruped and buildBird turn into
 * shapes. A build call shares one MeshBuilder among its helpers, and the order of calls on it
 * matters: part sets the bone and pivot for the shapes that follow, so a body part's shapes must
 * come after its own part call and before the next one.
 */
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

// A name listed here resolves to the Quadruped family and is then looked up in species(). Add a
// branch there as well, or the new animal is built as a wolf. The array size has to grow with the
// list.
constexpr std::array<std::string_view, 8> kGroundSpecies = {"stag",  "bear",  "wolf",      "boar",
                                                            "hippo", "rhino", "crocodile", "lion"};
// Same pairing with bird(): a name added here without a branch there is built as a crow.
constexpr std::array<std::string_view, 5> kBirds = {"eagle", "owl", "duck", "pigeon", "crow"};
// Names matched exactly, each with its own branch in build(). A name added here alone would
// resolve to itself and still come out as the crate.
constexpr std::array<std::string_view, 18> kProps = {"pickup", "pine",    "tree",  "rock",      "bush",  "rifle",
                                                     "bullet", "snowman", "water", "hut",       "fence", "impact",
                                                     "acacia", "log",     "ridge", "fireflies", "hide",  "grass"};

// Works on a copy, byte by byte, so the caller's view is untouched.
std::string lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// A positive angle tips +y toward +z, so a half turn of pi (pi/2) lays an upright shape along the
// animal's forward axis.
glm::mat4 rotX(float rad) { return glm::rotate(glm::mat4(1.0f), rad, vec3(1, 0, 0)); }
// A positive angle tips +y toward -x. Pairs that lean outward therefore use -sd times the angle:
// for sd = 1 the top moves toward +x.
glm::mat4 rotZ(float rad) { return glm::rotate(glm::mat4(1.0f), rad, vec3(0, 0, 1)); }
// Written as at(p) * rot, the shape is first turned about its own origin and then moved to p.
// Swapping the factors would swing it around the model's origin instead.
glm::mat4 at(vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// ---- ground animals -----------------------------------------------------------------------------

struct Quadruped {
  // The species tables fill these fields by position, so reordering or inserting one shifts the
  // numbers into the wrong fields, often without a compile error. New optional fields belong at
  // the end with a default.
  float length, height, width, bodyY;  // body box, bodyY its underside
  float legWidth;
  float neckLength, neckAngle;  // radians from upright, leaning forward
  vec3 head;                    // head box size
  float snout;                  // snout length
  float tail;                   // tail length
  vec3 coat, legs, face;
  // Scales both width and height of the rear end: 0.85 on a body 0.42 wide gives haunches 0.357
  // wide.
  float taper = 0.85f;   // hindquarters narrower than the shoulders
  bool splayed = false;  // crocodile legs stick out sideways
  // Species details such as antlers, ears or horns. May be empty; buildQuadruped tests it before
  // the call and passes the head's centre, so details follow changes to the neck or body.
  std::function<void(MeshBuilder&, vec3 headCenter)> extras;
  float crest = 0.0f;  // height of a bristly ridge along the back (boar) or a hump at the shoulders (bear)
  // Read only when crest is above zero; it then picks the single hump instead of the row of
  // bristles.
  bool hump = false;
};

// Places everything from the proportions in q, with the ground at y = 0. Legs come first, then
// body and crest, head with its extras, and last the tail.
void buildQuadruped(MeshBuilder& b, const Quadruped& q) {
  // Serves as both the leg's height and its pivot. It lies inside the body, 35% up from the
  // underside, so a swinging leg keeps its top hidden. For the stag: 0.85 + 0.55 * 0.35 = 1.0425.
  float hipY = q.bodyY + q.height * 0.35f;
  // Puts the leg's outer face level with the body's side: for the stag 0.21 - 0.06 = 0.15.
  float lx = q.width * 0.5f - q.legWidth * 0.5f;
  float lz = q.length * 0.5f - q.legWidth * 0.9f;
  const Bone legBones[4] = {Bone::LegFrontLeft, Bone::LegFrontRight, Bone::LegBackLeft, Bone::LegBackRight};
  // The signs run parallel to legBones: index 0 is x = -1, z = 1, the front left leg. Negative x
  // counts as left here, as it does for the birds, so the arrays must be reordered together.
  const float sx[4] = {-1, 1, -1, 1}, sz[4] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    // Splayed legs move out by 1.2 leg widths, clear of the body. For the crocodile 0.215 + 0.144
    // = 0.359, so the inner face at 0.299 lies beyond the body's side at 0.275.
    float x = sx[i] * (q.splayed ? lx + q.legWidth * 1.2f : lx), z = sz[i] * lz;
    b.part(legBones[i], vec3(x, hipY, z));
    b.taperedBox(vec3(x, 0.0f, z), vec2(q.legWidth * 0.7f), vec2(q.legWidth), hipY, q.legs);
    // The foot is centred at half its height of 0.08, which puts its sole on the ground, and it is
    // nudged forward by 0.03 to show a toe.
    b.box(vec3(x, 0.04f, z + 0.03f), vec3(q.legWidth * 0.8f, 0.08f, q.legWidth * 0.9f), q.legs * 0.6f);
  }
  b.part(Bone::Body);
  // Body: shoulders at +z broader than the haunches.
  b.with(at(vec3(0, q.bodyY, 0)) * rotX(glm::half_pi<float>()), [&] {
    // Under the quarter turn local y becomes z and local z becomes -y. Hence -height / 2 here
    // lifts the box's axis to bodyY + height / 2, and the second, larger end faces forward.
    b.taperedBox(vec3(0, -q.length * 0.5f, q.height * -0.5f), vec2(q.width * q.taper, q.height * q.taper),
                 vec2(q.width, q.height), q.length, q.coat);
  });
  float back = q.bodyY + q.height;
  if (q.crest > 0.0f && q.hump) {
    // Sunk by a fifth of the crest so that the hump grows out of the back, and set forward of the
    // middle to sit over the shoulders.
    b.blob(vec3(0, back - q.crest * 0.2f, q.length * 0.28f), vec3(q.width * 0.42f, q.crest, q.length * 0.22f),
           q.coat * 0.92f, 0.15f, 51);
  } else if (q.crest > 0.0f) {
    // Bristles from the neck to the middle of the back, tallest at the shoulders.
    for (int i = 0; i < 6; ++i) {
      // Dividing by 5 lets the six tufts cover both ends of t. On a boar 1.2 long, z runs from
      // 0.54 down to -0.06.
      float t = static_cast<float>(i) / 5.0f, z = q.length * (0.45f - 0.5f * t);
      // Starts 0.03 below the back so no gap shows. The height falls with t: for the boar from
      // 0.17 to 0.0765.
      b.taperedBox(vec3(0, back - 0.03f, z), vec2(0.08f, q.length * 0.1f), vec2(0.02f, 0.03f),
                   q.crest * (1.0f - 0.55f * t), q.coat * 0.7f);
    }
  }
  // Pivot of neck and head together, 0.05 inside the front of the body so that the joint stays
  // covered.
  vec3 shoulder(0, q.bodyY + q.height * 0.75f, q.length * 0.5f - 0.05f);
  b.part(Bone::Head, shoulder);
  // Must match the turn by neckAngle below, which carries +y to (0, cos, sin). For the stag, 0.55
  // at 0.5 radians adds about 0.48 up and 0.26 forward.
  vec3 neckTop = shoulder + vec3(0, std::cos(q.neckAngle), std::sin(q.neckAngle)) * q.neckLength;
  // With no neck, as on the crocodile, neckTop equals the shoulder and the head sits straight on
  // the body.
  if (q.neckLength > 0.01f) {
    b.with(at(shoulder) * rotX(q.neckAngle), [&] {
      // Begins 0.1 below the shoulder, inside the body, and is 0.1 longer to make up for it, so
      // its upper end still lands on neckTop.
      b.taperedBox(vec3(0, -0.1f, 0), vec2(q.head.x * 0.9f, q.head.y * 0.9f), vec2(q.head.x * 0.6f, q.head.y * 0.6f),
                   q.neckLength + 0.1f, q.coat * 0.95f);
    });
  }
  // Moves the head forward by 30% of its length, leaving its back part overlapping the neck.
  vec3 headCenter = neckTop + vec3(0, 0, q.head.z * 0.3f);
  b.box(headCenter, q.head, q.face);
  if (q.snout > 0.0f)
    b.with(at(headCenter + vec3(0, -q.head.y * 0.15f, q.head.z * 0.5f)) * rotX(glm::half_pi<float>()), [&] {
      // The origin here is on the head's front face, a little below its centre, and the turned y
      // axis makes the snout's length run forward.
      b.taperedBox(vec3(0), vec2(q.head.x * 0.7f, q.head.y * 0.6f), vec2(q.head.x * 0.45f, q.head.y * 0.4f), q.snout,
                   q.face * 0.9f);
    });
  // Eyes: two dark specks either side of the head.
  for (float s : {-1.0f, 1.0f})
    b.box(headCenter + vec3(s * q.head.x * 0.5f, q.head.y * 0.2f, q.head.z * 0.25f), vec3(0.03f, 0.05f, 0.05f),
          vec3(0.05f));
  // Calling an empty std::function throws, and the stag and crocodile tables start with nullptr.
  // The Head part is still current at this point.
  if (q.extras) q.extras(b, headCenter);
  vec3 rump(0, q.bodyY + q.height * 0.8f, -q.length * 0.5f);
  // The turn of -2.4 radians that follows points the tail backward and down from this pivot.
  b.part(Bone::Tail, rump);
  if (q.tail > 0.0f)
    b.with(at(rump) * rotX(-2.4f),
           [&] { b.taperedBox(vec3(0), vec2(q.legWidth * 0.5f), vec2(q.legWidth * 0.2f), q.tail, q.coat * 0.8f); });
}

// Returns the proportions for a lower-case species name, by value, so a caller may alter its copy.
// The initialisers follow the field order of Quadruped.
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
    // Set after the table, and receives the head centre as h. Both antlers and ears are mirrored
    // through sd, which flips the x offset and the sideways lean together.
    q.extras = [](MeshBuilder& b, vec3 h) {
      vec3 antler(0.85f, 0.78f, 0.65f);
      for (float sd : {-1.0f, 1.0f}) {
        // The root lies just inside the head box: 0.1 up, where the half height is 0.12, and 0.08
        // out, where the half width is 0.11.
        vec3 root = h + vec3(sd * 0.08f, 0.1f, -0.05f);
        b.with(at(root) * rotZ(-sd * 0.45f), [&] {
          b.taperedBox(vec3(0), vec2(0.04f), vec2(0.025f), 0.55f, antler);
          // Distances along the beam, not heights in the model, because the inner transform is
          // nested in the beam's. They must stay below the beam's length of 0.55.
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
  if (s == "bear") {
    Quadruped q{1.7f,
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
    // Set by name because the table above stops at extras, leaving crest and hump at their
    // defaults.
    q.crest = 0.22f, q.hump = true;  // the shoulder hump
    return q;
  }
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
  if (s == "boar") {
    Quadruped q{1.2f,
                0.55f,
                0.45f,
                0.36f,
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
                  // The tusks start beside the snout, which spans z 0.17 to 0.35 from the head
                  // centre, and the turn of 0.5 tips them forward.
                  for (float sd : {-1.0f, 1.0f})
                    b.with(at(h + vec3(sd * 0.1f, -0.1f, 0.3f)) * rotX(0.5f),
                           [&] { b.taperedBox(vec3(0), vec2(0.03f), vec2(0.01f), 0.12f, vec3(0.95f, 0.92f, 0.82f)); });
                }};
    q.crest = 0.17f;  // the bristles along its back
    return q;
  }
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
              // The large horn stands on the snout: the head ends at 0.35 and the snout at 0.65,
              // so 0.5 is between them. The smaller one behind it starts on the head itself.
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
    // These boxes are placed in model coordinates and ignore h. The back is at 0.12 + 0.3 = 0.42,
    // so a centre of 0.45 rests a box 0.06 high on it; change the table's height or underside and
    // this number must follow.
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
              // Centred 0.1 behind the middle of the head, so the mane frames the face rather than
              // covering it.
              b.blob(h + vec3(0, 0.02f, -0.1f), vec3(0.34f, 0.36f, 0.26f), vec3(0.45f, 0.28f, 0.12f), 0.2f, 7);
            }};
  // Fallback for a name without a branch. It ends after one step because the wolf branch returns;
  // removing that branch would make this recurse without end.
  return species("wolf");
}

// ---- birds --------------------------------------------------------------------------------------

struct Bird {
  float size;  // body length
  vec3 body, wing, head, beak;
  // An absolute length from tip to tip, not a multiple of size.
  float span;  // wing span
};

// The crow doubles as the fallback, so an unlisted name is built as one.
Bird bird(std::string_view s) {
  if (s == "eagle")
    return {0.8f, {0.35f, 0.22f, 0.12f}, {0.3f, 0.2f, 0.1f}, {0.95f, 0.95f, 0.92f}, {0.95f, 0.8f, 0.2f}, 2.0f};
  if (s == "owl")
    return {0.5f, {0.55f, 0.45f, 0.33f}, {0.48f, 0.38f, 0.28f}, {0.6f, 0.5f, 0.38f}, {0.3f, 0.25f, 0.2f}, 1.1f};
  if (s == "duck")
    return {0.5f, {0.55f, 0.45f, 0.35f}, {0.5f, 0.42f, 0.32f}, {0.1f, 0.45f, 0.2f}, {0.95f, 0.6f, 0.1f}, 0.85f};
  if (s == "pigeon")
    // Slate wings, darker than the grey body, so that they stand out from a pale sky.
    return {0.32f, {0.55f, 0.57f, 0.62f}, {0.3f, 0.31f, 0.36f}, {0.4f, 0.45f, 0.55f}, {0.3f, 0.3f, 0.3f}, 0.8f};
  return {0.45f, {0.08f, 0.08f, 0.1f}, {0.06f, 0.06f, 0.08f}, {0.1f, 0.1f, 0.12f}, {0.15f, 0.15f, 0.15f},
          0.9f};  // crow
}

// Lengths are multiples of d.size, apart from the wing span and the least wing thickness, so one
// set of ratios serves birds from 0.32 to 0.8 long.
void buildBird(MeshBuilder& b, const Bird& d) {
  float s = d.size;
  float bodyY = s * 0.45f;
  for (float sd : {-1.0f, 1.0f}) {
    // A bird's two legs borrow the front leg bones. The pivot is at 0.7 * bodyY, exactly the top
    // of the leg box, whose centre is at half that height.
    b.part(sd < 0 ? Bone::LegFrontLeft : Bone::LegFrontRight, vec3(sd * s * 0.1f, bodyY * 0.7f, 0));
    b.box(vec3(sd * s * 0.1f, bodyY * 0.35f, 0), vec3(s * 0.04f, bodyY * 0.7f, s * 0.04f), vec3(0.8f, 0.6f, 0.2f));
  }
  b.part(Bone::Body);
  b.blob(vec3(0, bodyY + s * 0.15f, 0), vec3(s * 0.28f, s * 0.26f, s * 0.5f), d.body, 0.05f, 3);
  // The turn of -1.8 radians is slightly more than a quarter turn back, so the tail fan points
  // behind the bird and dips a little.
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
    // The part of the half span left beyond the shoulder. For the eagle 1.0 - 0.16 = 0.84, and
    // with the shoulder at 0.176 the tip ends at 1.016, close to half the span.
    float half = d.span * 0.5f - s * 0.2f;
    // A wing: a slab from the shoulder outward, narrowing at the tip; thick enough (even a small
    // bird's) that one flying level with the hunter still shows its span at range.
    b.with(at(shoulder) * rotZ(-sd * glm::half_pi<float>()), [&] {
      // The floor of 0.1 applies to birds shorter than 0.625: the pigeon's 0.051 becomes 0.1,
      // while the eagle keeps 0.128.
      float thick = std::max(s * 0.16f, 0.1f);
      // After the turn local x is vertical, which is why thickness comes first in these pairs and
      // the wing's front-to-back width second.
      b.taperedBox(vec3(0), vec2(thick, s * 0.45f), vec2(thick * 0.45f, s * 0.2f), half, d.wing, vec2(0, -s * 0.1f));
    });
  }
}

// ---- props --------------------------------------------------------------------------------------

// The hunter rides the bed (its floor at 1.08, the cab ahead of it): from there the bed's floor,
// sides and tailgate, the roll bar and the cab's roof and rear window are what a player sees.
void buildPickup(MeshBuilder& b) {
  vec3 paint(0.6f, 0.14f, 0.1f), trim(0.5f, 0.11f, 0.08f), dark(0.1f), steel(0.55f, 0.56f, 0.58f);
  vec3 glass(0.3f, 0.42f, 0.5f), floor(0.22f, 0.2f, 0.18f), tyre(0.08f), hub(0.55f);
  // Frame and running gear below the body.
  b.box(vec3(0, 0.6f, 0), vec3(1.4f, 0.25f, 4.8f), dark);
  for (float sd : {-1.0f, 1.0f})
    for (float z : {1.55f, -1.75f}) {
      // The quarter turn lays the cylinder's axis across the vehicle. The centre height equals the
      // radius, 0.42, so the tyre touches the ground.
      b.with(at(vec3(sd * 0.85f, 0.42f, z)) * rotZ(glm::half_pi<float>()), [&] {
        b.cylinder(vec3(0, -0.14f, 0), 0.42f, 0.28f, 12, tyre);
        b.cylinder(vec3(0, sd > 0 ? 0.13f : -0.16f, 0), 0.22f, 0.03f, 8, hub);
      });
      b.box(vec3(sd * 0.92f, 0.95f, z), vec3(0.22f, 0.08f, 1.05f), trim);  // wheel arch
    }
  // The bed: a ribbed floor, two sides with a rail on top, the tailgate with its handle.
  b.box(vec3(0, 1.02f, -1.35f), vec3(1.9f, 0.12f, 2.5f), floor);
  // The ribs span y 1.075 to 1.105: sunk 0.005 into the floor, whose top is at 1.08, and raised
  // 0.025 above it.
  for (int i = -3; i <= 3; ++i) b.box(vec3(i * 0.26f, 1.09f, -1.35f), vec3(0.06f, 0.03f, 2.46f), floor * 1.35f);
  for (float sd : {-1.0f, 1.0f}) {
    b.box(vec3(sd * 0.96f, 1.1f, -1.35f), vec3(0.08f, 0.95f, 2.5f), paint);
    // The side ends at 1.1 + 0.475 = 1.575, exactly where this rail begins; change one height and
    // the other has to follow.
    b.box(vec3(sd * 0.96f, 1.6f, -1.35f), vec3(0.12f, 0.05f, 2.5f), trim);
  }
  b.box(vec3(0, 1.1f, -2.62f), vec3(2.0f, 0.95f, 0.08f), paint);
  b.box(vec3(0, 1.6f, -2.62f), vec3(2.0f, 0.05f, 0.12f), trim);
  b.box(vec3(0, 1.4f, -2.68f), vec3(0.35f, 0.07f, 0.04f), dark);
  // The roll bar over the front of the bed.
  for (float sd : {-1.0f, 1.0f}) b.box(vec3(sd * 0.84f, 1.64f, -0.18f), vec3(0.07f, 1.08f, 0.07f), steel);
  // The bar sits at the posts' top, 1.64 + 0.54 = 2.18, and its half length 0.875 reaches their
  // outer faces at 0.84 + 0.035.
  b.box(vec3(0, 2.18f, -0.18f), vec3(1.75f, 0.07f, 0.07f), steel);
  // The cab: body, a glasshouse with its rear window toward the bed, the roof.
  b.box(vec3(0, 1.2f, 0.85f), vec3(1.95f, 0.6f, 1.7f), paint);
  b.taperedBox(vec3(0, 1.5f, 0.8f), vec2(1.85f, 1.5f), vec2(1.7f, 1.1f), 0.55f, glass, vec2(0.0f, -0.05f));
  for (float sd : {-1.0f, 1.0f})
    b.box(vec3(sd * 0.82f, 1.77f, 0.8f), vec3(0.09f, 0.55f, 0.08f), paint);  // door pillars
  b.box(vec3(0, 1.77f, 0.06f), vec3(1.8f, 0.55f, 0.07f), paint * 0.9f);      // rear wall
  // The wall's face toward the bed is at z = 0.025 and the window reaches 0.01, so the glass
  // stands out by 0.015 and is not buried in the wall.
  b.box(vec3(0, 1.8f, 0.02f), vec3(1.3f, 0.34f, 0.02f), glass * 0.8f);       // rear window
  b.box(vec3(0, 2.07f, 0.75f), vec3(1.72f, 0.07f, 1.2f), paint);             // roof
  b.box(vec3(0, 2.11f, 0.2f), vec3(1.72f, 0.02f, 0.05f), dark);              // its seal
  // The bonnet, the grille, lamps and the bumpers.
  b.box(vec3(0, 1.18f, 2.15f), vec3(1.9f, 0.5f, 0.95f), paint);
  b.box(vec3(0, 1.15f, 2.63f), vec3(1.5f, 0.35f, 0.03f), dark);
  // The lamps reach z = 2.655 against the grille's 2.645, which keeps them in front where the two
  // overlap.
  for (float sd : {-1.0f, 1.0f})
    b.box(vec3(sd * 0.72f, 1.25f, 2.64f), vec3(0.28f, 0.14f, 0.03f), vec3(0.95f, 0.92f, 0.8f));
  b.box(vec3(0, 0.82f, 2.7f), vec3(2.0f, 0.18f, 0.12f), steel);
  b.box(vec3(0, 0.82f, -2.7f), vec3(2.0f, 0.16f, 0.1f), steel);
}

// The butt plate at the origin, the muzzle 1.1 ahead along +z: placed at the shoulder, it reaches
// forward out of the view's lower right.
void buildRifle(MeshBuilder& b) {
  vec3 wood(0.45f, 0.27f, 0.13f), metal(0.15f, 0.15f, 0.17f), scope(0.08f);
  // Shifts the whole gun so that the butt, at z = -0.2 inside, lands on the origin. The barrel
  // starts at 0.3 and is 0.6 long, ending at 0.9 + 0.2 = 1.1.
  b.with(at(vec3(0, 0, 0.2f)), [&] {
    b.taperedBox(vec3(0, -0.06f, -0.2f), vec2(0.045f, 0.12f), vec2(0.045f, 0.07f), 0.12f, wood);  // butt
    b.box(vec3(0, -0.02f, 0.12f), vec3(0.05f, 0.07f, 0.5f), wood);                                // stock
    b.box(vec3(0, -0.07f, 0.05f), vec3(0.04f, 0.08f, 0.05f), wood * 0.9f);                        // grip
    b.with(at(vec3(0, 0.01f, 0.3f)) * rotX(glm::half_pi<float>()),
           [&] { b.cylinder(vec3(0), 0.011f, 0.6f, 8, metal); });
    // Inside this turn y runs along the barrel, so the y offsets below slide the wider end pieces
    // along the scope's tube.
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

// Three looks: a full spruce, a slim tall fir, and an old pine bare below its crown.
void buildPine(MeshBuilder& b, int variant) {
  vec3 bark(0.35f, 0.24f, 0.15f), green(0.12f, 0.32f, 0.16f);
  if (variant == 1) {
    b.cylinder(vec3(0), 0.15f, 2.0f, 6, bark);
    b.part(Bone::Foliage, vec3(0));
    for (int i = 0; i < 4; ++i)
      b.cone(vec3(0, 1.0f + 1.25f * i, 0), 1.05f - 0.18f * i, 2.2f, 7, green * (0.9f + 0.08f * i));
    return;
  }
  if (variant == 2) {
    b.cylinder(vec3(0), 0.2f, 4.2f, 6, bark * 1.1f);
    b.part(Bone::Foliage, vec3(0));
    b.cone(vec3(0, 3.4f, 0), 1.5f, 1.9f, 7, green * 0.85f);
    b.cone(vec3(0, 4.5f, 0), 1.0f, 1.7f, 7, green * 0.95f);
    return;
  }
  b.cylinder(vec3(0), 0.18f, 2.0f, 6, bark);
  b.part(Bone::Foliage, vec3(0));
  b.cone(vec3(0, 1.2f, 0), 1.6f, 2.6f, 7, green);
  b.cone(vec3(0, 2.6f, 0), 1.25f, 2.3f, 7, green * 1.08f);
  b.cone(vec3(0, 3.9f, 0), 0.9f, 2.1f, 7, green * 1.16f);
}

// Three looks: a round oak, a tall narrow poplar, and a broad tree turning yellow.
void buildTree(MeshBuilder& b, int variant) {
  vec3 bark(0.38f, 0.26f, 0.16f);
  if (variant == 1) {
    b.taperedBox(vec3(0), vec2(0.3f), vec2(0.18f), 2.0f, bark * 1.1f);
    b.part(Bone::Foliage, vec3(0));
    b.blob(vec3(0, 4.0f, 0), vec3(0.9f, 2.6f, 0.9f), vec3(0.2f, 0.42f, 0.16f), 0.15f, 14);
    return;
  }
  if (variant == 2) {
    b.taperedBox(vec3(0), vec2(0.45f), vec2(0.3f), 2.0f, bark * 0.9f);
    b.part(Bone::Foliage, vec3(0));
    b.blob(vec3(0.9f, 2.9f, 0), vec3(1.5f, 1.1f, 1.4f), vec3(0.5f, 0.52f, 0.2f), 0.2f, 15);
    b.blob(vec3(-0.8f, 3.1f, 0.2f), vec3(1.4f, 1.2f, 1.3f), vec3(0.42f, 0.5f, 0.18f), 0.2f, 16);
    return;
  }
  b.taperedBox(vec3(0), vec2(0.4f), vec2(0.25f), 2.4f, bark);
  b.part(Bone::Foliage, vec3(0));
  b.blob(vec3(0, 3.4f, 0), vec3(1.7f, 1.5f, 1.7f), vec3(0.25f, 0.48f, 0.18f), 0.18f, 11);
  b.blob(vec3(0.7f, 2.9f, 0.3f), vec3(1.0f), vec3(0.22f, 0.44f, 0.16f), 0.2f, 12);
  b.blob(vec3(-0.6f, 3.0f, -0.4f), vec3(1.0f), vec3(0.27f, 0.5f, 0.2f), 0.2f, 13);
}

// Three looks: a boulder, a flat slab, a cluster of stones.
void buildRock(MeshBuilder& b, int variant) {
  vec3 grey(0.48f, 0.47f, 0.45f);
  if (variant == 1) {
    // The product is per component: a little more red and less blue than the plain grey, for a
    // warmer slab.
    b.blob(vec3(0, 0.2f, 0), vec3(1.5f, 0.4f, 1.1f), grey * vec3(1.05f, 1.0f, 0.92f), 0.25f, 42);
  } else if (variant == 2) {
    b.blob(vec3(-0.4f, 0.3f, 0), vec3(0.6f, 0.5f, 0.55f), grey * 0.9f, 0.3f, 43);
    b.blob(vec3(0.5f, 0.22f, 0.3f), vec3(0.45f, 0.35f, 0.45f), grey, 0.3f, 44);
    b.blob(vec3(0.1f, 0.15f, -0.6f), vec3(0.35f, 0.25f, 0.3f), grey * 1.08f, 0.3f, 45);
  } else {
    b.blob(vec3(0, 0.35f, 0), vec3(1.0f, 0.7f, 0.85f), grey, 0.3f, 41);
  }
}

// A tuft of grass blades, bent by the wind from the root; tinted by the ground it grows on.
void buildGrass(MeshBuilder& b) {
  b.part(Bone::Foliage, vec3(0));
  for (int i = 0; i < 7; ++i) {
    // Steps of about 137.5 degrees spread the blades around the root without lining up. Lean
    // repeats after 3 blades and height after 4, so no two of the seven share both. Blade 5 leans
    // 0.12 + 0.1 = 0.22 and is 0.35 + 0.08 = 0.43 high.
    float a = 2.399963f * i, lean = 0.12f + 0.05f * (i % 3), h = 0.35f + 0.08f * ((i * 5) % 4);
    // side is dir turned a quarter circle on the ground, so a blade is broad across the direction
    // it leans in.
    vec3 dir(std::cos(a), 0.0f, std::sin(a)), side(-dir.z, 0.0f, dir.x);
    vec3 root = dir * 0.06f, tip = root + dir * lean + vec3(0, h, 0);
    // Near white, from 0.85 to 1.0, because the ground's tint supplies the actual colour.
    vec3 col = vec3(1.0f) * (0.85f + 0.05f * (i % 4));
    b.triangle(root - side * 0.03f, root + side * 0.03f, tip, col);
  }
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
  // The top end keeps the full width of 4.6 but shrinks to 0.1 in depth, which makes a gabled roof
  // with its ridge along x. The base overhangs the walls by 0.3 on each side.
  b.taperedBox(vec3(0, 2.4f, 0), vec2(4.6f, 3.8f), vec2(4.6f, 0.1f), 1.5f, vec3(0.35f, 0.16f, 0.12f));
  // The wall's face is at z = 1.6 and the door reaches 1.635, so it shows in front of the wall.
  b.box(vec3(0, 0.9f, 1.61f), vec3(0.9f, 1.8f, 0.05f), vec3(0.25f, 0.16f, 0.1f));
}

}  // namespace

// Tests run from the most specific to the loosest: terrain prefix, dead prefix, exact names,
// contained words, crate. An unknown name is not an error. The variant stays 0; choosing another
// look is left to the caller.
ModelInfo ModelLibrary::resolve(std::string_view name) {
  std::string n = lower(name);
  ModelInfo info;
  // The terrain is drawn from its height field; its model name only carries the palette.
  if (n.rfind("terrain", 0) == 0) return {"terrain", ModelFamily::Terrain, false};
  // Resolving the rest of the name lets aliases work for bodies: "dead_deer" becomes a dead stag.
  // If the rest is not an animal, the full name goes on through the tests below, so "dead_pine"
  // ends as an ordinary pine.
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
  // Reached with an empty result when no exact name matched.
  if (info.resolved.empty()) {
    // Words that scene makers use for the same things.
    static const std::pair<const char*, const char*> words[] = {
        {"deer", "stag"},   {"croc", "crocodile"}, {"pine", "pine"},      {"fir", "pine"},    {"tree", "tree"},
        {"rock", "rock"},   {"stone", "rock"},     {"bush", "bush"},      {"shrub", "bush"},  {"truck", "pickup"},
        {"car", "pickup"},  {"gun", "rifle"},      {"lake", "water"},     {"river", "water"}, {"pond", "water"},
        {"water", "water"}, {"house", "hut"},      {"cabin", "hut"},      {"hut", "hut"},     {"blood", "impact"},
        {"dust", "impact"}, {"spark", "impact"},   {"snowman", "snowman"}};
    // The first row whose word occurs in the name wins, whatever its place in the name:
    // "rock_by_pine" gives a pine. The right-hand names must be in the exact lists above, since
    // resolving them again is what fills in the family and ends the recursion.
    for (auto& [w, model] : words)
      if (n.find(w) != std::string::npos) {
        ModelInfo again = resolve(model);
        return again;
      }
    // The family stays Prop, its default, and build() draws the crate in its last branch.
    info.resolved = "crate";
  }
  // Other props keep the Prop family, rocks and vehicles among them.
  if (info.resolved == "pine" || info.resolved == "tree" || info.resolved == "bush" || info.resolved == "acacia" ||
      info.resolved == "grass")
    info.family = ModelFamily::Foliage;
  if (info.resolved == "water") info.family = ModelFamily::Water;
  if (info.resolved == "impact" || info.resolved == "fireflies") info.family = ModelFamily::Effect;
  return info;
}

// Names exactly the models whose branch in build() reads info.variant; a model given new looks has
// to be added here too. The bush has a single look.
bool ModelLibrary::varies(const ModelInfo& info) {
  return info.resolved == "rock" || info.resolved == "tree" || info.resolved == "pine" || info.resolved == "acacia";
}

// Expects resolved to hold a name as resolve() returns it, lower-case and exact; an unlisted one
// gives the crate. The result is a new mesh on each call, with no caching here.
MeshData ModelLibrary::build(const ModelInfo& info) {
  MeshData mesh;
  MeshBuilder b(mesh);
  const std::string& n = info.resolved;
  if (info.family == ModelFamily::Quadruped) {
    // The quarter turn makes the animal's width its height, and lifting by half the width brings
    // the body's lower side to the ground: 0.21 for the stag. It has to be set before the shapes
    // are added.
    if (info.dead) b.place(at(vec3(0, species(n).width * 0.5f, 0)) * rotZ(glm::half_pi<float>()));
    buildQuadruped(b, species(n));
  } else if (info.family == ModelFamily::Bird) {
    if (info.dead) b.place(at(vec3(0, bird(n).size * 0.3f, 0)) * rotZ(glm::half_pi<float>()));
    buildBird(b, bird(n));
  } else if (n == "pickup") {
    buildPickup(b);
  } else if (n == "pine") {
    buildPine(b, info.variant);
  } else if (n == "tree") {
    buildTree(b, info.variant);
  } else if (n == "grass") {
    buildGrass(b);
  } else if (n == "bush") {
    b.part(Bone::Foliage, vec3(0));
    b.blob(vec3(0, 0.45f, 0), vec3(0.8f, 0.55f, 0.8f), vec3(0.2f, 0.42f, 0.15f), 0.25f, 31);
    b.blob(vec3(0.4f, 0.35f, 0.2f), vec3(0.5f, 0.4f, 0.5f), vec3(0.24f, 0.46f, 0.17f), 0.25f, 32);
  } else if (n == "rock") {
    buildRock(b, info.variant);
  } else if (n == "rifle") {
    buildRifle(b);
  } else if (n == "bullet") {
    // Points the round along +z. The case runs from -0.03 to 0.01 and the tip on to 0.03, so the
    // origin is at the middle of its length.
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
    // Rails 2.1 long end at 1.05, level with the outer faces of the end posts, and being thinner
    // than the posts they stay within their depth.
    for (float y : {0.4f, 0.8f}) b.box(vec3(0, y, 0), vec3(2.1f, 0.08f, 0.05f), wood);
  } else if (n == "water") {
    // A pond a unit across at y = 0, its shore uneven; the object's scale sizes it.
    const int n = 20;
    // Here n is the number of rim points and hides the model name. Taking k modulo n makes rim(20)
    // equal rim(0), so the fan closes without a gap.
    auto rim = [&](int k) {
      float a = 6.2831853f * static_cast<float>(k % n) / n;
      // The product of sine and cosine stays within -1 and 1, so the radius lies between 0.36 and
      // 0.5 and the pond never exceeds its unit width. At k = 0 it is about 0.475.
      float r = 0.5f * (0.86f + 0.14f * std::sin(a * 3.0f + 0.7f) * std::cos(a * 2.0f));
      return vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
    };
    // Point k + 1 comes before k so that, by the right-hand rule, the surface faces up; the other
    // order would turn it toward the ground.
    for (int k = 0; k < n; ++k) b.triangle(vec3(0), rim(k + 1), rim(k), vec3(0.2f, 0.4f, 0.55f));
  } else if (n == "acacia") {
    vec3 bark(0.42f, 0.3f, 0.2f);
    b.taperedBox(vec3(0), vec2(0.35f), vec2(0.2f), 2.6f, bark);
    // The branch leans toward -x and ends near x = -0.79, y = 3.36. The optional second crown is
    // placed on that same side.
    b.with(at(vec3(0, 2.2f, 0)) * rotZ(0.6f), [&] { b.taperedBox(vec3(0), vec2(0.18f), vec2(0.1f), 1.4f, bark); });
    b.part(Bone::Foliage, vec3(0));
    b.blob(vec3(0.2f, 3.4f, 0), vec3(2.6f, 0.45f, 2.3f), vec3(0.38f, 0.5f, 0.18f), 0.2f, 61);
    // A second, lower crown on the other looks.
    if (info.variant > 0)
      b.blob(vec3(-1.0f, 2.7f - 0.3f * info.variant, 0.6f), vec3(1.5f, 0.35f, 1.3f), vec3(0.42f, 0.52f, 0.2f), 0.2f,
             62);
  } else if (n == "log") {
    // The turn lays the cylinder along +x from -1.4 to 1.4, centred on the origin, and raising it
    // by its radius rests it on the ground.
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
    // The front panel ends at 3.2 and the roof begins at 3.6, which leaves an opening 0.4 high to
    // look out of.
    b.box(vec3(0, 2.8f, 1.15f), vec3(2.4f, 0.8f, 0.08f), wood * 0.9f);
    b.taperedBox(vec3(0, 3.6f, 0), vec2(2.8f), vec2(0.2f), 1.0f, vec3(0.3f, 0.35f, 0.2f));
  } else if (n == "fireflies") {
    for (int k = 0; k < 14; ++k) {
      // The swarm spirals outward from 1.0 to 8.8 with the same turning step as the grass, so
      // neighbours in the sequence lie far apart.
      float a = k * 2.39996f, r = 1.0f + 0.6f * k;
      // Heights cycle through five levels from 0.6 to 1.2. The colour goes above 1, unlike the
      // other models here, to make the points brighter than a lit surface.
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
    // The bands are 1.04 wide around a crate of 1.0, so they stand out by 0.02 on the sides, at
    // the very bottom and the very top.
    for (float y : {0.05f, 0.95f}) b.box(vec3(0, y, 0), vec3(1.04f, 0.1f, 1.04f), wood * 0.7f);
  }
  return mesh;
}

}  // namespace presentation
