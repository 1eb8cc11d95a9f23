// Small glTF files written with tinygltf for the model packer's tests: a two-joint strip with one
// clip, and a static ball fine enough to simplify.
#pragma once

#include <tiny_gltf.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace wptest {

/// A scratch file of this process's own: ctest runs one binary's tests side by side.
inline std::filesystem::path scratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("wildpath_" + std::to_string(::getpid()) + "_" + name);
}

struct GltfFixture {
  tinygltf::Model model;

  // Appends `data` as a buffer view and an accessor; returns the accessor's index.
  template <class T>
  int add(const std::vector<T>& data, int componentType, int type, int target = 0) {
    if (model.buffers.empty()) model.buffers.emplace_back();
    auto& bytes = model.buffers[0].data;
    while (bytes.size() % 4) bytes.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = data.size() * sizeof(T);
    view.target = target;
    bytes.resize(bytes.size() + view.byteLength);
    std::memcpy(bytes.data() + view.byteOffset, data.data(), view.byteLength);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count =
        data.size() * sizeof(T) /
        static_cast<size_t>(tinygltf::GetComponentSizeInBytes(componentType) * tinygltf::GetNumComponentsInType(type));
    if (type == TINYGLTF_TYPE_VEC3 && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
      a.minValues = {-100, -100, -100};
      a.maxValues = {100, 100, 100};
    }
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
  }

  bool write(const std::string& path) {
    model.asset.version = "2.0";
    tinygltf::TinyGLTF writer;
    return writer.WriteGltfSceneToFile(&model, path, false, true, false, true);
  }
};

// A 1 × 2 m strip standing on the origin: its lower edge on the root joint, its upper edge on a
// joint 1 m up, which each clip (by default "Idle" alone) turns a quarter round +z over one
// second. Linear red.
inline GltfFixture skinnedStrip(const std::vector<std::string>& clips = {"Idle"}) {
  GltfFixture f;
  tinygltf::Model& m = f.model;
  std::vector<float> pos = {0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 2, 0};
  std::vector<float> col = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
  // In the skin's order (below): the upper joint is 0 there, the root 1.
  std::vector<uint8_t> joints = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::vector<uint16_t> indices = {0, 1, 2, 1, 3, 2};
  tinygltf::Primitive p;
  p.attributes["POSITION"] = f.add(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  p.attributes["COLOR_0"] = f.add(col, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  p.attributes["JOINTS_0"] = f.add(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4);
  p.attributes["WEIGHTS_0"] = f.add(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
  p.indices = f.add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
  p.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh mesh;
  mesh.primitives.push_back(p);
  m.meshes.push_back(mesh);
  // Nodes: 0 the armature, 1 the root joint, 2 the upper joint, 3 the mesh.
  m.nodes.resize(4);
  m.nodes[0].children = {1, 3};
  m.nodes[1].name = "root";
  m.nodes[1].children = {2};
  m.nodes[2].name = "upper";
  m.nodes[2].translation = {0, 1, 0};
  m.nodes[3].mesh = 0;
  m.nodes[3].skin = 0;
  // The joints listed child first, so the packer has to put the parent first.
  std::vector<float> inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1};
  tinygltf::Skin skin;
  skin.joints = {2, 1};
  skin.inverseBindMatrices = f.add(inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4);
  m.skins.push_back(skin);
  float s = std::sqrt(0.5f);
  std::vector<float> times = {0, 1}, turns = {0, 0, 0, 1, 0, 0, s, s};
  const int input = f.add(times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR);
  m.accessors.back().minValues = {0};
  m.accessors.back().maxValues = {1};
  const int output = f.add(turns, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
  for (const std::string& name : clips) {
    tinygltf::Animation anim;
    anim.name = name;
    tinygltf::AnimationSampler sampler;
    sampler.input = input;
    sampler.output = output;
    sampler.interpolation = "LINEAR";
    anim.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = 2;
    channel.target_path = "rotation";
    anim.channels.push_back(channel);
    m.animations.push_back(anim);
  }
  tinygltf::Scene scene;
  scene.nodes = {0};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  return f;
}

// A ball of 1 m radius, 2,000 triangles, placed 3 m up by its node.
inline GltfFixture staticBall() {
  GltfFixture f;
  const int rings = 25, segments = 41;
  std::vector<float> pos;
  std::vector<uint16_t> indices;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < segments; ++s) {
      float a = 3.14159265f * static_cast<float>(r) / rings, b = 6.2831853f * static_cast<float>(s) / segments;
      pos.insert(pos.end(), {std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)});
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto at = [&](int rr, int ss) { return static_cast<uint16_t>(rr * segments + ss % segments); };
      indices.insert(indices.end(),
                     {at(r, s), at(r + 1, s), at(r, s + 1), at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
    }
  tinygltf::Primitive p;
  p.attributes["POSITION"] = f.add(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  p.indices = f.add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
  p.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh mesh;
  mesh.primitives.push_back(p);
  f.model.meshes.push_back(mesh);
  f.model.nodes.resize(1);
  f.model.nodes[0].mesh = 0;
  f.model.nodes[0].translation = {0, 3, 0};
  tinygltf::Scene scene;
  scene.nodes = {0};
  f.model.scenes.push_back(scene);
  return f;
}

}  // namespace wptest
