/*
 * Builds a SourceModel from a binary glTF file in four steps: place the nodes, order the skin's
 * joints, gather the triangles, sample the clips. The order matters, because the skin step fills
 * newIndex and jointOf, which the vertices and the clips then use to turn glTF's numbering into
 * that of out.joints. Numbers in the file's buffers are fetched through Reader::element, which
 * checks the accessor's range and widens its components to floats. Reader::fail raises an
 * ImportError that starts with the file's path, so a model that breaks a rule yields no partial
 * result.
 */
#include "gltf_import.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "presentation/model_pack_format.h"

namespace model_pack {

namespace {

// Refers to the loaded model without owning it, so it must not outlive the tinygltf::Model in
// importGlb.
struct Reader {
  const tinygltf::Model& gltf;
  std::string file;

  [[noreturn]] void fail(const std::string& what) const { throw ImportError(file + ": " + what); }

  // Element `i` of an accessor as up to 16 floats (normalised integers scaled to 0..1 or -1..1).
  std::vector<float> element(int accessorIndex, size_t i, int& components) const {
    // glTF marks an absent reference by -1, so this also catches an optional accessor that was not
    // given.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(gltf.accessors.size())) fail("an accessor is missing");
    const tinygltf::Accessor& a = gltf.accessors[accessorIndex];
    components = tinygltf::GetNumComponentsInType(a.type);
    if (components <= 0) fail("accessor " + std::to_string(accessorIndex) + " has an unknown type");
    if (a.sparse.isSparse) fail("accessor " + std::to_string(accessorIndex) + " is sparse, which is not read");
    if (i >= a.count) fail("accessor " + std::to_string(accessorIndex) + " is read past its end");
    // glTF defines an accessor without a buffer view as all zeros, so this is valid input and not
    // an error.
    if (a.bufferView < 0) return std::vector<float>(components, 0.0f);
    const tinygltf::BufferView& v = gltf.bufferViews.at(a.bufferView);
    const tinygltf::Buffer& b = gltf.buffers.at(v.buffer);
    int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (size <= 0) fail("accessor " + std::to_string(accessorIndex) + " has an unknown component type");
    // A stride of 0 means tightly packed elements: three floats then follow each other every 12
    // bytes. Interleaved attributes give their own stride.
    size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(size * components);
    size_t at = v.byteOffset + a.byteOffset + i * stride;
    // Only the element's own bytes must fit, not a whole stride, since the last interleaved
    // element may end before its stride does.
    if (at + static_cast<size_t>(size * components) > b.data.size())
      fail("accessor " + std::to_string(accessorIndex) + " runs past its buffer");
    const unsigned char* p = b.data.data() + at;
    std::vector<float> out(components);
    for (int c = 0; c < components; ++c) {
      const unsigned char* q = p + c * size;
      float f = 0.0f;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied bytewise because the address within the buffer need not be aligned for the
          // type; the 16 and 32 bit cases do the same.
          std::memcpy(&f, q, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          f = *q / (a.normalized ? 255.0f : 1.0f);
          break;
        case TINYGLTF_COMPONENT_TYPE_BYTE:
          f = static_cast<float>(static_cast<int8_t>(*q));
          // The signed range has one value more below zero: -128 / 127 is about -1.008, which is
          // clamped to -1.
          if (a.normalized) f = std::max(f / 127.0f, -1.0f);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t u;
          std::memcpy(&u, q, 2);
          f = u / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          int16_t s;
          std::memcpy(&s, q, 2);
          f = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t u;
          std::memcpy(&u, q, 4);
          f = static_cast<float>(u);
          break;
        }
        default:
          fail("accessor " + std::to_string(accessorIndex) + " has an unknown component type");
      }
      out[c] = f;
    }
    return out;
  }

  // The number of elements, and so the limit for `i` in element().
  size_t count(int accessorIndex) const {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(gltf.accessors.size())) fail("an accessor is missing");
    return gltf.accessors[accessorIndex].count;
  }
};

// A node's transform relative to its parent. A full matrix takes precedence; otherwise
// translation, rotation and scale are multiplied in that order, so a point is scaled first and
// moved last. An absent part counts as identity.
glm::mat4 localMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    // Both glTF and glm store matrices by column, so the 16 numbers are taken over without a
    // transpose.
    glm::dmat4 m = glm::make_mat4(n.matrix.data());
    return glm::mat4(m);
  }
  glm::mat4 m(1.0f);
  if (n.translation.size() == 3) m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
  // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first.
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// Applies the sRGB transfer curve and rounds to a byte: 0.5 becomes about 0.7354, which is stored
// as 188. The clamp comes first so that overbright or negative colours cannot leave the byte's
// range.
uint8_t toSrgb8(float linear) {
  linear = std::clamp(linear, 0.0f, 1.0f);
  float s = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(s * 255.0f));
}

// Up to four weights as bytes summing to 255, the largest taking the rounding.
void quantiseWeights(const float w[4], uint8_t out[4]) {
  float sum = w[0] + w[1] + w[2] + w[3];
  // Without any weight the vertex hangs wholly on its first slot, which keeps the sum at 255 and
  // avoids dividing by zero.
  if (sum <= 0.0f) {
    out[0] = 255, out[1] = out[2] = out[3] = 0;
    return;
  }
  int total = 0, largest = 0;
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(std::lround(std::clamp(w[i] / sum, 0.0f, 1.0f) * 255.0f));
    total += out[i];
    if (w[i] > w[largest]) largest = i;
  }
  // Rounding each weight on its own can miss 255. Weights 0.5 and 0.5 both round to 128, 256 in
  // all, so the first, which wins a tie, drops to 127.
  out[largest] = static_cast<uint8_t>(std::clamp(out[largest] + 255 - total, 0, 255));
}

}  // namespace

// The match is exact and case-sensitive: "Walk" loops, "walk" and "Walk2" do not.
bool clipLoops(const std::string& name) {
  for (const char* n : {"Idle", "Walk", "Run", "Fly", "Glide", "Swim"})
    if (name == n) return true;
  return false;
}

SourceModel importGlb(const std::string& path, const std::string& name) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  std::string err, warn;
  if (!loader.LoadBinaryFromFile(&gltf, &err, &warn, path)) throw ImportError(path + ": not a glTF binary: " + err);
  Reader r{gltf, path};
  SourceModel out;
  out.name = name;

  // Each node's parent and place in the model's space.
  std::vector<int> parent(gltf.nodes.size(), -1);
  // A parent of -1 marks a node at the top of the tree. Should two nodes list the same child, the
  // later one becomes its parent.
  for (size_t i = 0; i < gltf.nodes.size(); ++i)
    for (int c : gltf.nodes[i].children) {
      if (c < 0 || c >= static_cast<int>(gltf.nodes.size())) r.fail("node " + std::to_string(i) + " has a bad child");
      parent[static_cast<size_t>(c)] = static_cast<int>(i);
    }
  std::vector<glm::mat4> global(gltf.nodes.size());
  std::vector<bool> done(gltf.nodes.size(), false);
  // Computes a node's matrix on first request, its ancestors' first, and keeps it in `global`.
  // That vector has its full size from the start, so the returned references stay valid. The depth
  // limit ends the recursion on a cycle, and also refuses a genuine chain of more than 256
  // ancestors not yet placed.
  std::function<const glm::mat4&(int, int)> place = [&](int n, int depth) -> const glm::mat4& {
    if (depth > 256) r.fail("the node tree has a cycle");
    if (!done[n]) {
      glm::mat4 local = localMatrix(gltf.nodes[n]);
      global[n] = parent[n] < 0 ? local : place(parent[n], depth + 1) * local;
      done[n] = true;
    }
    return global[n];
  };

  // The skin: its joints ordered parents first, so a frame is posed in one pass.
  int skinIndex = -1;
  // Only skins used by a mesh node count. Several nodes may share one skin, but a second skin is
  // refused because SourceModel holds a single skeleton.
  for (const tinygltf::Node& n : gltf.nodes)
    if (n.mesh >= 0 && n.skin >= 0) {
      if (skinIndex >= 0 && n.skin != skinIndex) r.fail("has more than one skin");
      skinIndex = n.skin;
    }
  std::vector<int> jointOf(gltf.nodes.size(), -1);  // node → index in out.joints
  std::vector<int> newIndex;                        // the skin's joint index → index in out.joints
  if (skinIndex >= 0) {
    const tinygltf::Skin& skin = gltf.skins.at(static_cast<size_t>(skinIndex));
    if (skin.joints.empty()) r.fail("its skin has no joints");
    if (skin.joints.size() > static_cast<size_t>(presentation::pack::kMaxJoints))
      r.fail("has " + std::to_string(skin.joints.size()) + " joints, more than " +
             std::to_string(presentation::pack::kMaxJoints));
    // Node → index in the skin's own joint list, or -1 for a node that is no joint.
    std::vector<int> inSkin(gltf.nodes.size(), -1);
    for (size_t j = 0; j < skin.joints.size(); ++j)
      inSkin.at(static_cast<size_t>(skin.joints[j])) = static_cast<int>(j);
    // The nearest ancestor that is a joint, passing over other nodes on the way, or -1 for a root
    // joint.
    auto jointParent = [&](int node) {
      for (int p = parent[node]; p >= 0; p = parent[p])
        if (inSkin[p] >= 0) return p;
      return -1;
    };
    auto depth = [&](int node) {
      int d = 0;
      for (int p = jointParent(node); p >= 0; p = jointParent(p)) ++d;
      return d;
    };
    std::vector<size_t> order(skin.joints.size());
    for (size_t j = 0; j < order.size(); ++j) order[j] = j;
    // Sorting by the number of joint ancestors puts each parent before its children; the stable
    // sort keeps the skin's order among equals. If the skin lists A (child of C), B (child of A)
    // and C (root), the depths are 1, 2, 0, `order` is 2, 0, 1 and newIndex is 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return depth(skin.joints[a]) < depth(skin.joints[b]); });
    newIndex.assign(skin.joints.size(), -1);
    // Two maps are needed because vertices name joints by their place in the skin, while animation
    // channels name them by node.
    for (size_t k = 0; k < order.size(); ++k) {
      newIndex[order[k]] = static_cast<int>(k);
      jointOf[static_cast<size_t>(skin.joints[order[k]])] = static_cast<int>(k);
    }
    // -2 stands for "no root seen yet", since -1 is a real answer: a root joint without any parent
    // node.
    int baseNode = -2;
    for (size_t k = 0; k < order.size(); ++k) {
      int node = skin.joints[order[k]];
      SourceJoint j;
      int p = jointParent(node);
      // The parent's entry in out.joints is already there, as the order puts it first.
      j.parent = p < 0 ? -1 : jointOf[static_cast<size_t>(p)];
      if (p < 0) {
        // The model stores one skeletonBase for all its roots, so they must hang from the same
        // node.
        if (baseNode != -2 && parent[node] != baseNode) r.fail("its skeleton's roots have different parents");
        baseNode = parent[node];
      }
      // A plain node between two joints would have its transform lost, since only joints are
      // stored.
      if (p >= 0 && p != parent[node]) r.fail("a joint's parent is not a joint of the skin");
      if (skin.inverseBindMatrices >= 0) {
        int comps = 0;
        // The matrices lie in the skin's order, hence order[k] and not k. Without an accessor the
        // joint keeps the identity, as glTF prescribes.
        std::vector<float> m = r.element(skin.inverseBindMatrices, order[k], comps);
        if (comps != 16) r.fail("its inverse bind matrices are not 4 × 4");
        j.inverseBind = glm::make_mat4(m.data());
      }
      const tinygltf::Node& n = gltf.nodes[static_cast<size_t>(node)];
      // The three parts are stored separately so that a clip can replace the rotation or the
      // translation alone; a matrix would leave them at their defaults.
      if (n.matrix.size() == 16)
        r.fail("joint " + n.name + " is placed by a matrix; keep its translation and rotation");
      if (n.translation.size() == 3) j.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
      if (n.rotation.size() == 4)
        j.rotation = glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
      if (n.scale.size() == 3) j.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
      out.joints.push_back(j);
    }
    // Roots without a parent node leave the base at identity.
    if (baseNode >= 0) out.skeletonBase = place(baseNode, 0);
  }

  // The triangles of every mesh node.
  for (size_t ni = 0; ni < gltf.nodes.size(); ++ni) {
    const tinygltf::Node& node = gltf.nodes[ni];
    if (node.mesh < 0) continue;
    const tinygltf::Mesh& mesh = gltf.meshes.at(static_cast<size_t>(node.mesh));
    bool skinned = node.skin >= 0;
    // A model is either wholly skinned or wholly static, as the pack stores joints and weights for
    // all of its vertices or for none.
    if (skinIndex >= 0 && !skinned) r.fail("mixes a skinned mesh with a static one (" + mesh.name + ")");
    // A skinned mesh's node does not place it: its joints do.
    glm::mat4 m = skinned ? glm::mat4(1.0f) : place(static_cast<int>(ni), 0);
    for (const tinygltf::Primitive& prim : mesh.primitives) {
      // -1 is an unset mode, for which glTF's default is triangles.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) r.fail("mesh " + mesh.name + " is not triangles");
      auto attr = [&](const char* key) {
        auto it = prim.attributes.find(key);
        return it == prim.attributes.end() ? -1 : it->second;
      };
      // Each is an accessor index, or -1 when the primitive lacks that attribute.
      int pos = attr("POSITION"), col = attr("COLOR_0"), jo = attr("JOINTS_0"), we = attr("WEIGHTS_0");
      if (pos < 0) r.fail("mesh " + mesh.name + " has no positions");
      if (skinned && (jo < 0 || we < 0)) r.fail("skinned mesh " + mesh.name + " has no joints or weights");
      // `first` is where this primitive's vertices start in the merged list; its indices are
      // shifted by it below.
      size_t first = out.vertices.size(), n = r.count(pos);
      // The limit covers the whole model, because packModel writes indices as 16 bit values.
      if (first + n > 65535) r.fail("has more than 65535 vertices");
      for (size_t i = 0; i < n; ++i) {
        SourceVertex v{};
        int c = 0;
        std::vector<float> p = r.element(pos, i, c);
        glm::vec3 at = glm::vec3(m * glm::vec4(p[0], p[1], p[2], 1.0f));
        v.position[0] = at.x, v.position[1] = at.y, v.position[2] = at.z;
        if (col >= 0) {
          std::vector<float> k = r.element(col, i, c);
          // glTF vertex colours are linear, the stored ones sRGB. A fourth component, alpha, is
          // dropped.
          for (int e = 0; e < 3; ++e) v.color[e] = toSrgb8(k[static_cast<size_t>(e)]);
        } else {
          // A mesh without colours becomes light grey, given directly in sRGB.
          v.color[0] = v.color[1] = v.color[2] = 200;
        }
        if (skinned) {
          std::vector<float> js = r.element(jo, i, c), ws = r.element(we, i, c);
          float w[4];
          for (int e = 0; e < 4; ++e) {
            int skinJoint = static_cast<int>(js[static_cast<size_t>(e)]);
            w[e] = ws[static_cast<size_t>(e)];
            // A slot of weight 0 may hold any joint number, so it is not checked and gets joint 0
            // instead.
            if (w[e] > 0.0f && (skinJoint < 0 || skinJoint >= static_cast<int>(newIndex.size())))
              r.fail("mesh " + mesh.name + " names joint " + std::to_string(skinJoint) + ", which its skin lacks");
            v.joints[e] = static_cast<uint8_t>(w[e] > 0.0f ? newIndex[static_cast<size_t>(skinJoint)] : 0);
          }
          quantiseWeights(w, v.weights);
        }
        out.vertices.push_back(v);
      }
      if (prim.indices >= 0) {
        size_t count = r.count(prim.indices);
        if (count % 3) r.fail("mesh " + mesh.name + " has a count of indices that is not a multiple of 3");
        for (size_t i = 0; i < count; ++i) {
          int c = 0;
          // The index passes through a float, which is exact up to 16777216, far above the 65535
          // vertices allowed.
          auto index = static_cast<size_t>(r.element(prim.indices, i, c)[0]);
          if (index >= n) r.fail("mesh " + mesh.name + " has an index past its vertices");
          // Index 2 of a primitive whose vertices start at 100 becomes 102.
          out.indices.push_back(static_cast<uint32_t>(first + index));
        }
      } else {
        if (n % 3) r.fail("mesh " + mesh.name + " has a count of vertices that is not a multiple of 3");
        // Without indices, each three successive vertices form a triangle.
        for (size_t i = 0; i < n; ++i) out.indices.push_back(static_cast<uint32_t>(first + i));
      }
    }
  }
  if (out.indices.empty()) r.fail("has no triangles");

  // The clips, sampled at the pack's rate.
  const float fps = presentation::pack::kFramesPerSecond;
  for (const tinygltf::Animation& anim : gltf.animations) {
    if (out.joints.empty()) r.fail("has clip " + anim.name + " but no skin");
    SourceClip clip;
    clip.name = anim.name;
    clip.loops = clipLoops(anim.name);
    // The clip ends at the latest last key of its samplers, key times being in ascending order.
    // Samplers whose channels are not played count too.
    float length = 0.0f;
    for (const tinygltf::AnimationSampler& s : anim.samplers) {
      int c = 0;
      size_t n = r.count(s.input);
      if (n) length = std::max(length, r.element(s.input, n - 1, c)[0]);
    }
    // Both ends get a frame, hence the 1 added: a clip of length 0 has one frame. A length of 10.6
    // frame intervals rounds to 11 and gives 12 frames.
    clip.frames = std::max(1, static_cast<int>(std::lround(length * fps)) + 1);
    if (clip.frames > 65535) r.fail("clip " + anim.name + " is too long");
    // A joint's list stays empty unless a channel fills it, which marks the channel as not keyed.
    clip.rotations.assign(out.joints.size(), {});
    clip.translations.assign(out.joints.size(), {});
    for (const tinygltf::AnimationChannel& ch : anim.channels) {
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(gltf.nodes.size())) continue;
      int joint = jointOf[static_cast<size_t>(ch.target_node)];
      bool rotation = ch.target_path == "rotation", translation = ch.target_path == "translation";
      if (joint < 0 || !(rotation || translation)) continue;  // scale and nodes outside the skin are not played
      const tinygltf::AnimationSampler& s = anim.samplers.at(static_cast<size_t>(ch.sampler));
      size_t keys = r.count(s.input);
      if (keys == 0) continue;
      bool cubic = s.interpolation == "CUBICSPLINE", step = s.interpolation == "STEP";
      std::vector<float> times(keys);
      for (size_t k = 0; k < keys; ++k) {
        int c = 0;
        times[k] = r.element(s.input, k, c)[0];
      }
      // A second channel for the same joint and path replaces the first, so that a list never
      // holds more than one value a frame.
      auto& rotations = clip.rotations[static_cast<size_t>(joint)];
      auto& translations = clip.translations[static_cast<size_t>(joint)];
      (rotation ? rotations.clear() : translations.clear());
      // A cubic sampler stores an in-tangent, a value and an out-tangent per key, so key 2 has its
      // value at element 7. The tangents are ignored and the values blended like linear keys.
      auto value = [&](size_t k) {
        int c = 0;
        return r.element(s.output, cubic ? k * 3 + 1 : k, c);
      };
      for (int f = 0; f < clip.frames; ++f) {
        // When the frame count was rounded up, the last frame would lie past the end; it takes the
        // end's pose instead.
        float t = std::min(static_cast<float>(f) / fps, length);
        // `hi` is the first key later than t, `lo` the one before it. With keys at 0, 1 and 2 and
        // t = 1.25, they are 2 and 1, and u is 0.25. Before the first key and from the last one
        // on, both name the same key, whose value is held.
        size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
        size_t lo = hi == 0 ? 0 : hi - 1;
        hi = std::min(hi, keys - 1);
        // Testing for equal keys first avoids dividing by zero. A step sampler keeps u at 0 and so
        // holds the earlier key until the next is reached.
        float u = hi == lo || step ? 0.0f : std::clamp((t - times[lo]) / (times[hi] - times[lo]), 0.0f, 1.0f);
        std::vector<float> a = value(lo), b = value(hi);
        if (rotation) {
          if (a.size() != 4) r.fail("clip " + anim.name + " has a rotation that is not a quaternion");
          glm::quat qa(a[3], a[0], a[1], a[2]), qb(b[3], b[0], b[1], b[2]);
          // slerp takes the shorter way round when the two keys have opposite signs, and
          // normalising removes the drift of rounding.
          rotations.push_back(glm::normalize(glm::slerp(qa, qb, u)));
        } else {
          if (a.size() != 3) r.fail("clip " + anim.name + " has a translation that is not three numbers");
          translations.push_back(glm::mix(glm::vec3(a[0], a[1], a[2]), glm::vec3(b[0], b[1], b[2]), u));
        }
      }
    }
    out.clips.push_back(std::move(clip));
  }
  return out;
}

}  // namespace model_pack
