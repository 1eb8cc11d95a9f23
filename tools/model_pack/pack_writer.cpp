/*
 * Serialises a SourceModel into one compact binary record and joins such records into the pack.
 * packModel first settles the mesh, by welding and reordering it and deriving coarser index lists
 * that share one vertex list, and only then writes through Bytes, which appends raw values to a
 * string. The fields carry no tags, so a reader must follow the same order and derive each array's
 * length from the counts written before it. A change to any write here therefore changes the
 * format.
 */
#include "pack_writer.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "presentation/model_pack_format.h"

namespace model_pack {

namespace {

namespace fmt = presentation::pack;

// Values are copied as they lie in memory, without padding between them and in the byte order of
// the machine that runs the tool.
struct Bytes {
  std::string out;
  template <class T>
  void put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
  }
  void name(const std::string& s) {
    // The length goes into a single byte, so a longer name is refused rather than cut.
    if (s.size() > 255) throw std::runtime_error("the name " + s + " is longer than 255 bytes");
    put(static_cast<uint8_t>(s.size()));
    out += s;
  }
  // Twelve floats, column by column. The bottom row is left out, so the matrix must be affine,
  // with 0, 0, 0, 1 there.
  void matrix3x4(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 3; ++r) put(m[c][r]);
  }
  void quat(const glm::quat& q) {
    glm::quat n = glm::normalize(q);
    // Four signed 16 bit numbers in the order x, y, z, w: 1 becomes 32767, 0.5 becomes 16384.
    // Normalising beforehand keeps each part within -1..1.
    for (float v : {n.x, n.y, n.z, n.w}) put(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
  }
};

// The triangles a level keeps of the one before: coarser levels for things seen from far off.
struct LevelTarget {
  // `share` is multiplied by the full mesh's triangle count; `error` is the simplifier's limit,
  // relative to the mesh's extent.
  float share, error;
};
// For a mesh of 1000 triangles the targets are 400 and 150.
constexpr LevelTarget kLevels[] = {{0.4f, 0.03f}, {0.15f, 0.08f}};
// A creature's coarser levels deform no further than this: a striped coat's cuts are seams the
// simplifier keeps, and with more leeway it spends them on the thin legs and the head instead,
// so that a far zebra loses its hind legs and its muzzle. The other creatures reach their
// targets well inside it.
constexpr float kSkinnedError = 0.02f;

}  // namespace

// Needs at least one triangle, which importGlb ensures, as the address of the first vertex is
// taken below.
std::string packModel(const SourceModel& model) {
  if (model.joints.size() > static_cast<size_t>(fmt::kMaxJoints))
    throw std::runtime_error(model.name + ": more than " + std::to_string(fmt::kMaxJoints) + " joints");
  // Identical vertices become one.
  std::vector<unsigned> remap(model.indices.size());
  size_t count = meshopt_generateVertexRemap(remap.data(), model.indices.data(), model.indices.size(),
                                             model.vertices.data(), model.vertices.size(), sizeof(SourceVertex));
  std::vector<SourceVertex> vertices(count);
  std::vector<unsigned> indices(model.indices.size());
  meshopt_remapIndexBuffer(indices.data(), model.indices.data(), model.indices.size(), remap.data());
  meshopt_remapVertexBuffer(vertices.data(), model.vertices.data(), model.vertices.size(), sizeof(SourceVertex),
                            remap.data());
  const float* positions = &vertices[0].position[0];
  const size_t stride = sizeof(SourceVertex);
  // These passes build on each other: the overdraw pass starts from the cache order and may worsen
  // it by up to 5 % (1.05), and the fetch pass then renumbers the vertices by first use. It must
  // come before the coarser levels, whose indices point into the same vertices.
  meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), count);
  meshopt_optimizeOverdraw(indices.data(), indices.data(), indices.size(), positions, count, stride, 1.05f);
  count = meshopt_optimizeVertexFetch(vertices.data(), indices.data(), indices.size(), vertices.data(), count, stride);
  vertices.resize(count);
  positions = &vertices[0].position[0];

  std::vector<std::vector<unsigned>> levels{indices};
  for (const LevelTarget& t : kLevels) {
    const std::vector<unsigned>& last = levels.back();
    // Below 40 triangles a coarser level is not attempted.
    if (last.size() / 3 < 40) break;
    std::vector<unsigned> coarse(last.size());
    // Rounded down to whole triangles: 101 × 0.4 = 40.4 gives 40 triangles, or 120 indices.
    auto target = static_cast<size_t>(static_cast<float>(indices.size() / 3) * t.share) * 3;
    const float error = model.joints.empty() ? t.error : std::min(t.error, kSkinnedError);
    coarse.resize(
        meshopt_simplify(coarse.data(), last.data(), last.size(), positions, count, stride, target, error, 0, nullptr));
    // A level must shed at least 30 % of the one before to be kept: from 300 indices it may have
    // at most 210. Otherwise the chain ends here.
    if (coarse.empty() || coarse.size() > last.size() * 7 / 10) break;
    meshopt_optimizeVertexCache(coarse.data(), coarse.data(), coarse.size(), count);
    // `last` refers into `levels`, so it must not be used once this has made the vector grow.
    levels.push_back(std::move(coarse));
  }

  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const SourceVertex& v : vertices) {
    glm::vec3 p(v.position[0], v.position[1], v.position[2]);
    lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  // The floor keeps the division below defined for a mesh that is flat along an axis; its
  // positions there all become 0.
  glm::vec3 scale = glm::max(hi - lo, glm::vec3(1e-6f));

  Bytes b;
  b.name(model.name);
  for (int i = 0; i < 3; ++i) b.put(lo[i]);
  for (int i = 0; i < 3; ++i) b.put(scale[i]);
  b.put(static_cast<uint32_t>(count));
  b.put(static_cast<uint8_t>(levels.size()));
  b.put(static_cast<uint8_t>(model.joints.size()));
  if (model.clips.size() > 255) throw std::runtime_error(model.name + ": more than 255 clips");
  b.put(static_cast<uint8_t>(model.clips.size()));
  b.put(static_cast<uint8_t>(0));
  // Positions are fractions of the bounding box in 16 bits: with lo 0 and scale 2, a coordinate of
  // 1 is 0.5 and is stored as 32768. lo and scale, written above, undo this.
  for (const SourceVertex& v : vertices)
    for (int i = 0; i < 3; ++i)
      b.put(static_cast<uint16_t>(std::lround(std::clamp((v.position[i] - lo[i]) / scale[i], 0.0f, 1.0f) * 65535.0f)));
  for (const SourceVertex& v : vertices) b.out.append(reinterpret_cast<const char*>(v.color), 3);
  // A static model has neither array, which a reader learns from the joint count of 0.
  if (!model.joints.empty()) {
    for (const SourceVertex& v : vertices) b.out.append(reinterpret_cast<const char*>(v.joints), 4);
    for (const SourceVertex& v : vertices) b.out.append(reinterpret_cast<const char*>(v.weights), 4);
  }
  for (const auto& level : levels) {
    b.put(static_cast<uint32_t>(level.size()));
    std::vector<uint16_t> codes;
    uint16_t last = 0;
    for (unsigned i : level) {
      // Each index is stored as its step from the previous one, wrapped to 16 bits, with the sign
      // folded into the lowest bit so that small steps give small codes. Indices 0, 1, 2, 2, 1, 3
      // have steps 0, 1, 1, 0, -1, 2 and codes 0, 2, 2, 0, 1, 4.
      auto step = static_cast<int16_t>(static_cast<uint16_t>(i - last));
      codes.push_back(static_cast<uint16_t>(step >= 0 ? step * 2 : -step * 2 - 1));
      last = static_cast<uint16_t>(i);
    }
    // All the low bytes precede all the high bytes, which groups the mostly zero high bytes of
    // small steps together.
    for (uint16_t c : codes) b.put(static_cast<uint8_t>(c & 0xff));
    for (uint16_t c : codes) b.put(static_cast<uint8_t>(c >> 8));
  }
  for (const SourceJoint& j : model.joints) {
    b.put(static_cast<uint8_t>(j.parent < 0 ? fmt::kNoParent : j.parent));
    b.matrix3x4(j.inverseBind);
    for (int i = 0; i < 3; ++i) b.put(j.translation[i]);
    b.quat(j.rotation);
    for (int i = 0; i < 3; ++i) b.put(j.scale[i]);
  }
  if (!model.joints.empty()) b.matrix3x4(model.skeletonBase);
  for (const SourceClip& c : model.clips) {
    b.name(c.name);
    b.put(static_cast<uint16_t>(c.frames));
    b.put(static_cast<uint8_t>(c.loops ? 1 : 0));
    for (size_t j = 0; j < model.joints.size(); ++j) {
      // A channel counts as present only with exactly one value a frame; any other length is
      // written as not keyed.
      bool rotated = j < c.rotations.size() && c.rotations[j].size() == static_cast<size_t>(c.frames);
      bool moved = j < c.translations.size() && c.translations[j].size() == static_cast<size_t>(c.frames);
      // A channel that keeps one value through the clip is stored once.
      bool rotationHeld = rotated && std::all_of(c.rotations[j].begin(), c.rotations[j].end(), [&](const glm::quat& q) {
                            // The absolute value is taken because q and -q are the same rotation.
                            // Comparing with the first frame, not the previous one, keeps a slow
                            // drift from passing as held.
                            return std::abs(glm::dot(q, c.rotations[j][0])) > 1.0f - 1e-7f;
                          });
      bool translationHeld =
          moved && std::all_of(c.translations[j].begin(), c.translations[j].end(),
                               [&](const glm::vec3& t) { return glm::distance(t, c.translations[j][0]) < 1e-5f; });
      // This byte tells a reader what follows for the joint: nothing, one value or one per frame,
      // the rotations before the translations.
      uint8_t channels = 0;
      if (rotated) channels |= rotationHeld ? fmt::kRotationHeld : fmt::kRotationKeyed;
      if (moved) channels |= translationHeld ? fmt::kTranslationHeld : fmt::kTranslationKeyed;
      b.put(channels);
      if (rotated)
        for (size_t f = 0; f < (rotationHeld ? 1 : c.rotations[j].size()); ++f) b.quat(c.rotations[j][f]);
      if (moved)
        for (size_t f = 0; f < (translationHeld ? 1 : c.translations[j].size()); ++f)
          for (int i = 0; i < 3; ++i) b.put(c.translations[j][f][i]);
    }
  }
  return b.out;
}

// Records are joined without their lengths, so each one begins where the reading of the one before
// ends.
std::string packFile(const std::vector<std::string>& records) {
  Bytes b;
  b.out.append(fmt::kMagic, sizeof fmt::kMagic);
  b.put(fmt::kVersion);
  b.put(static_cast<uint32_t>(records.size()));
  for (const std::string& r : records) b.out += r;
  return b.out;
}

}  // namespace model_pack
