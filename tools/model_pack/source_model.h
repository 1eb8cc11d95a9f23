// A model as read from its glTF file, before it is packed: every primitive merged into one list of
// triangles in the model's space, its skeleton with the parents first, its clips sampled at the
// pack's frame rate.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace model_pack {

struct SourceVertex {
  float position[3];
  /// sRGB, 0..255.
  uint8_t color[3];
  uint8_t joints[4];
  /// Summing to 255 (all 0 for a static model).
  uint8_t weights[4];
};

struct SourceJoint {
  /// An index into the joints before this one, or -1 for a root.
  int parent = -1;
  glm::mat4 inverseBind{1.0f};
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

struct SourceClip {
  std::string name;
  int frames = 1;
  bool loops = false;
  /// Per joint: a value a frame, or empty when that channel is not keyed.
  std::vector<std::vector<glm::quat>> rotations;
  std::vector<std::vector<glm::vec3>> translations;
};

struct SourceModel {
  std::string name;
  std::vector<SourceVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SourceJoint> joints;
  /// Where the roots' parent sits in the model's space.
  glm::mat4 skeletonBase{1.0f};
  std::vector<SourceClip> clips;
};

}  // namespace model_pack
