/*
 * Decodes a pack already in memory, front to back, through one Cursor that read and readModel
 * share. The order of the calls is the file's layout, so a field read out of turn shifts
 * everything after it. For each model, readModel unpacks the vertices and indices, gathers the
 * joints, and has bakeRow append the rest pose and then the clips' frames to the palette. A failed
 * check throws out of the whole read, so no half-filled pack is returned.
 */
#include "presentation/model_pack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "presentation/model_pack_format.h"

namespace presentation {

namespace {

// A cursor over the file's bytes: every read checks what is left, and a problem names its byte.
class Cursor {
 public:
  // Neither the bytes nor the file name is copied; both must outlive the cursor.
  Cursor(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {}

  [[noreturn]] void fail(const std::string& what) const { failAt(at_, what); }
  // For problems noticed after the cursor has moved on: the caller passes the position it saved
  // before reading, where fail would name the byte after the bad value.
  [[noreturn]] void failAt(size_t at, const std::string& what) const {
    ModelPackError e(file_ + ": byte " + std::to_string(at) + ": " + what);
    e.offset = at;
    throw e;
  }
  size_t at() const { return at_; }
  size_t left() const { return bytes_.size() - at_; }

  const char* take(size_t n, const char* what) {
    // Comparing with what is left, rather than adding n to at_, cannot overflow. It also keeps at_
    // within the bytes, which left() needs for its subtraction.
    if (n > left()) fail(std::string("expected ") + what + ", found the end of the file");
    const char* p = bytes_.data() + at_;
    at_ += n;
    return p;
  }
  template <class T>
  T get(const char* what) {
    T v;
    // Fields are packed without padding, so a value may sit at an unaligned address; memcpy copes
    // with that where a cast pointer would not. The bytes keep their order, so the host must be
    // little-endian like the pack.
    std::memcpy(&v, take(sizeof(T), what), sizeof(T));
    return v;
  }
  float finite(const char* what) {
    size_t start = at_;
    float v = get<float>(what);
    if (!std::isfinite(v)) failAt(start, std::string("expected ") + what + " to be a finite number");
    return v;
  }
  // Braces guarantee that the three reads run left to right; as ordinary function arguments their
  // order would be unspecified.
  glm::vec3 vec3(const char* what) { return {finite(what), finite(what), finite(what)}; }
  glm::quat quat(const char* what) {
    float c[4];
    for (float& v : c) v = static_cast<float>(get<int16_t>(what)) / 32767.0f;
    // The file stores x y z w, but this constructor takes w first. Normalising removes the
    // rounding of the 16-bit values, and a quaternion of almost no length becomes the identity
    // instead of being divided by nearly zero.
    glm::quat q(c[3], c[0], c[1], c[2]);
    float n = glm::length(q);
    return n > 1e-4f ? q / n : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  glm::mat4 matrix3x4(const char* what) {
    // Starting from the identity supplies the bottom row, 0 0 0 1, which the file leaves out.
    glm::mat4 m(1.0f);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 3; ++r) m[c][r] = finite(what);
    return m;
  }
  std::string name(const char* what) {
    size_t start = at_;
    auto n = get<uint8_t>(what);
    if (n == 0) failAt(start, std::string("expected ") + what + ", found an empty name");
    return std::string(take(n, what), n);
  }

 private:
  std::string_view bytes_;
  const std::string& file_;
  size_t at_ = 0;
};

// Needed only while baking: the palette already has these values multiplied in, so PackedModel
// does not keep them.
struct Joint {
  int parent = -1;
  glm::mat4 inverseBind{1.0f};
  glm::vec3 translation{0.0f}, scale{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

glm::mat4 trs(glm::vec3 t, glm::quat r, glm::vec3 s) {
  glm::mat4 m = glm::mat4_cast(r);
  // Scaling the rotation's columns equals rotation × scale, so a point is scaled first, then
  // turned, then moved.
  m[0] *= s.x, m[1] *= s.y, m[2] *= s.z;
  m[3] = glm::vec4(t, 1.0f);
  return m;
}

// One row of the palette: each joint's skinning matrix for its local poses.
void bakeRow(const std::vector<Joint>& joints, const glm::mat4& base, const std::vector<glm::vec3>& t,
             const std::vector<glm::quat>& r, std::vector<glm::mat4>& world, std::vector<float>& out) {
  for (size_t j = 0; j < joints.size(); ++j) {
    glm::mat4 local = trs(t[j], r[j], joints[j].scale);
    // Reads the parent's matrix from this same pass, so parents must come before their children;
    // readModel enforces that order.
    world[j] = (joints[j].parent < 0 ? base : world[static_cast<size_t>(joints[j].parent)]) * local;
    glm::mat4 skin = world[j] * joints[j].inverseBind;
    // GLM stores columns, so the indices are swapped to write rows. The constant last row is
    // dropped, leaving 12 floats a joint.
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) out.push_back(skin[c][row]);
  }
}

PackedModel readModel(Cursor& in) {
  PackedModel m;
  const size_t start = in.at();
  m.name = in.name("a model's name");
  m.offset = in.vec3("the model's offset");
  m.scale = in.vec3("the model's scale");
  m.vertexCount = in.get<uint32_t>("the count of vertices");
  // The upper limit lets every index fit in 16 bits.
  if (m.vertexCount == 0 || m.vertexCount > 65535)
    in.fail("expected between 1 and 65535 vertices in " + m.name + ", found " + std::to_string(m.vertexCount));
  auto levels = in.get<uint8_t>("the count of levels of detail");
  if (levels == 0 || levels > pack::kMaxLods)
    in.fail("expected 1 to " + std::to_string(pack::kMaxLods) + " levels of detail in " + m.name);
  m.bones = in.get<uint8_t>("the count of joints");
  if (m.bones > pack::kMaxJoints) in.fail("expected at most " + std::to_string(pack::kMaxJoints) + " joints");
  auto clips = in.get<uint8_t>("the count of clips");
  if (clips > 0 && m.bones == 0) in.fail("expected no clips in " + m.name + ", which has no joints");
  in.get<uint8_t>("a reserved byte");
  const size_t n = m.vertexCount;
  m.positions.resize(n * 3);
  std::memcpy(m.positions.data(), in.take(n * 6, "the positions"), n * 6);
  const auto* colors = reinterpret_cast<const uint8_t*>(in.take(n * 3, "the colours"));
  m.colors.assign(colors, colors + n * 3);
  if (m.bones > 0) {
    const size_t jointsAt = in.at();
    const auto* j = reinterpret_cast<const uint8_t*>(in.take(n * 4, "the vertices' joints"));
    m.joints.assign(j, j + n * 4);
    // Checked once here so that each joint number leads to a matrix within its palette row.
    for (size_t i = 0; i < n * 4; ++i)
      if (m.joints[i] >= m.bones) in.failAt(jointsAt + i, "expected a joint below " + std::to_string(m.bones));
    const auto* w = reinterpret_cast<const uint8_t*>(in.take(n * 4, "the vertices' weights"));
    m.weights.assign(w, w + n * 4);
  }
  for (int l = 0; l < levels; ++l) {
    auto count = in.get<uint32_t>("a level's count of indices");
    if (count == 0 || count % 3 != 0) in.fail("expected a level's count of indices to be a positive multiple of 3");
    // An index takes two bytes. Halving what is left avoids doubling count, which could overflow
    // 32 bits.
    if (count > in.left() / 2) in.fail("expected " + std::to_string(count) + " indices, found the end of the file");
    const size_t indicesAt = in.at();
    // Recorded before the level's indices are appended, so the current size is where they begin.
    m.levels.push_back({static_cast<uint32_t>(m.indices.size()), count});
    const auto* low = reinterpret_cast<const uint8_t*>(in.take(count, "the indices' low bytes"));
    const auto* high = reinterpret_cast<const uint8_t*>(in.take(count, "the indices' high bytes"));
    uint16_t last = 0;
    for (size_t i = 0; i < count; ++i) {
      // Undoes the zigzag: an even code is a step up of half its value, an odd one a step down.
      // After index 10, code 4 gives 12 and then code 3 gives 10. The cast to 16 bits wraps the
      // sum modulo 65536, as the format defines it.
      unsigned code = low[i] | (high[i] << 8);
      last =
          static_cast<uint16_t>(last + ((code & 1) ? -static_cast<int>((code + 1) / 2) : static_cast<int>(code / 2)));
      if (last >= m.vertexCount) in.failAt(indicesAt + i, "expected an index below " + std::to_string(m.vertexCount));
      m.indices.push_back(last);
    }
  }
  std::vector<Joint> joints(static_cast<size_t>(m.bones));
  for (size_t j = 0; j < joints.size(); ++j) {
    auto parent = in.get<uint8_t>("a joint's parent");
    // The first joint therefore has to be a root, and bakeRow can fill its matrices in a single
    // pass.
    if (parent != pack::kNoParent && parent >= j) in.fail("expected a joint's parent to come before it");
    joints[j].parent = parent == pack::kNoParent ? -1 : parent;
    joints[j].inverseBind = in.matrix3x4("a joint's inverse bind matrix");
    joints[j].translation = in.vec3("a joint's rest translation");
    joints[j].rotation = in.quat("a joint's rest rotation");
    joints[j].scale = in.vec3("a joint's rest scale");
  }
  glm::mat4 base(1.0f);
  if (m.bones > 0) base = in.matrix3x4("the skeleton's base");

  // The palette: the rest pose, then every frame of every clip.
  std::vector<glm::vec3> t(joints.size());
  std::vector<glm::quat> r(joints.size());
  std::vector<glm::mat4> world(joints.size());
  for (size_t j = 0; j < joints.size(); ++j) t[j] = joints[j].translation, r[j] = joints[j].rotation;
  // This is row 0, which m.rows already counts by starting at 1. A static model has no joints, so
  // nothing is appended and its palette stays empty.
  bakeRow(joints, base, t, r, world, m.palette);
  m.framesPerSecond = pack::kFramesPerSecond;
  for (int c = 0; c < clips; ++c) {
    PackedModel::Clip clip;
    const size_t nameAt = in.at();
    clip.name = in.name("a clip's name");
    // A lookup by name stops at the first match, so a second clip of the same name could never be
    // reached.
    if (m.clip(clip.name) >= 0) in.failAt(nameAt, "expected one clip named " + clip.name + " in " + m.name);
    clip.frames = in.get<uint16_t>("a clip's count of frames");
    if (clip.frames == 0) in.fail("expected a clip of at least one frame");
    // The palette is a texture: its rows stay within what every GPU takes.
    if (m.rows + clip.frames > pack::kMaxRows)
      in.fail("expected at most " + std::to_string(pack::kMaxRows) + " frames in all of " + m.name + "'s clips");
    clip.loops = in.get<uint8_t>("whether the clip loops") != 0;
    // With the rest pose in row 0, a first clip of 30 frames takes rows 1 to 30 and the next
    // starts at 31.
    clip.firstRow = m.rows;
    // Frames mark the ends of intervals: 21 frames at 20 a second last 1 second, and a single
    // frame lasts 0.
    clip.length = static_cast<float>(clip.frames - 1) / static_cast<float>(pack::kFramesPerSecond);
    const size_t frames = static_cast<size_t>(clip.frames);
    // The file goes joint by joint but the palette frame by frame, so every joint's keys are
    // collected before any row is baked.
    std::vector<std::vector<glm::quat>> rotations(joints.size());
    std::vector<std::vector<glm::vec3>> translations(joints.size());
    for (size_t j = 0; j < joints.size(); ++j) {
      const size_t channelsAt = in.at();
      auto channels = in.get<uint8_t>("a joint's keyed channels");
      const bool rotationKeyed = channels & pack::kRotationKeyed, rotationHeld = channels & pack::kRotationHeld;
      const bool moveKeyed = channels & pack::kTranslationKeyed, moveHeld = channels & pack::kTranslationHeld;
      // Rejects unknown bits and a channel marked both keyed and held, such as 5 for rotation.
      if ((channels & ~15) || (rotationKeyed && rotationHeld) || (moveKeyed && moveHeld))
        in.failAt(channelsAt, "expected channels of 1 or 4, and 2 or 8");
      if (rotationKeyed || rotationHeld) {
        const size_t n = rotationKeyed ? frames : 1;
        // Four 16-bit values a rotation. Testing the whole run first stops a short file before the
        // list grows.
        if (n * 8 > in.left()) in.fail("expected a joint's rotations, found the end of the file");
        for (size_t f = 0; f < n; ++f) rotations[j].push_back(in.quat("a rotation"));
      }
      if (moveKeyed || moveHeld) {
        const size_t n = moveKeyed ? frames : 1;
        if (n * 12 > in.left()) in.fail("expected a joint's translations, found the end of the file");
        for (size_t f = 0; f < n; ++f) translations[j].push_back(in.vec3("a translation"));
      }
    }
    for (size_t f = 0; f < frames; ++f) {
      for (size_t j = 0; j < joints.size(); ++j) {
        const auto& tj = translations[j];
        const auto& rj = rotations[j];
        // An empty list means the rest value. A held channel has one entry, and the min repeats it
        // for every frame. Scale has no channel, so bakeRow takes it from the joint.
        t[j] = tj.empty() ? joints[j].translation : tj[std::min(f, tj.size() - 1)];
        r[j] = rj.empty() ? joints[j].rotation : rj[std::min(f, rj.size() - 1)];
      }
      bakeRow(joints, base, t, r, world, m.palette);
    }
    m.rows += clip.frames;
    m.clips.push_back(std::move(clip));
  }

  // Quantised values run from 0 to 65535, so these corners enclose every vertex without a scan.
  m.lo = m.offset, m.hi = m.offset + m.scale;
  m.bytes = in.at() - start;
  return m;
}

}  // namespace

ModelPack ModelPack::read(std::string_view bytes, const std::string& file) {
  Cursor in(bytes, file);
  if (std::memcmp(in.take(sizeof pack::kMagic, "the mark WPMODELS"), pack::kMagic, sizeof pack::kMagic) != 0)
    in.failAt(0, "expected the mark WPMODELS: not a model pack");
  auto version = in.get<uint32_t>("the pack's version");
  // Checked before any model is read, since another version may lay out its records differently.
  if (version != pack::kVersion)
    in.fail("expected version " + std::to_string(pack::kVersion) + ", found " + std::to_string(version) +
            ": the pack was written by another build");
  auto count = in.get<uint32_t>("the count of models");
  ModelPack out;
  out.file_ = file;
  // The count is not used to reserve memory; one that is too large simply runs into the end of the
  // file.
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = in.at();
    PackedModel m = readModel(in);
    // The position was saved before the record, so the error points at the repeated model's start.
    // find returns the first match and would hide the second.
    if (out.find(m.name)) in.failAt(at, "expected one model named " + m.name);
    out.models_.push_back(std::move(m));
  }
  // Leftover bytes mean that the count and the contents disagree, so they are an error too.
  if (in.left() != 0) in.fail("expected the end of the file after " + std::to_string(count) + " models");
  return out;
}

const PackedModel* ModelPack::find(std::string_view name) const {
  // The result points into models_, so the pack must outlive it.
  for (const PackedModel& m : models_)
    if (m.name == name) return &m;
  return nullptr;
}

std::string ModelPack::displayName(std::string_view name) {
  std::string out(name);
  bool start = true;
  for (char& c : out) {
    if (c == '_') c = ' ';
    // The explicit range leaves digits and other bytes alone whatever the locale; "polar_bear"
    // becomes "Polar Bear".
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = c == ' ';
  }
  return out;
}

}  // namespace presentation
