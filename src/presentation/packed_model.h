// A model of the model pack as the renderer uploads it: quantised vertices, its levels of detail
// as index ranges, and its clips baked to a palette of skinning matrices a frame. Plain data (GLM
// and std), read by the presentation layer from the pack (model_pack.h).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

struct PackedModel {
  /// The file's name: "stag", "rifle_3".
  std::string name;
  /// A vertex's position is offset + scale * q / 65535 for its quantised q.
  glm::vec3 offset{0.0f}, scale{1.0f};
  uint32_t vertexCount = 0;
  /// Three a vertex.
  std::vector<uint16_t> positions;
  /// sRGB, three a vertex.
  std::vector<uint8_t> colors;
  /// Four a vertex each, empty for a static model; the weights sum to 255.
  std::vector<uint8_t> joints, weights;
  /// Every level's triangles, finest first, one after another.
  std::vector<uint16_t> indices;
  struct Level {
    uint32_t first = 0, count = 0;
  };
  std::vector<Level> levels;
  int bones = 0;
  struct Clip {
    std::string name;
    /// Its first row in the palette and its frames (the last is the clip's end).
    int firstRow = 0, frames = 1;
    bool loops = false;
    /// Seconds from its first frame to its last.
    float length = 0.0f;
  };
  std::vector<Clip> clips;
  /// Rows of `bones` skinning matrices (3 × 4, row by row: 12 floats), row 0 the rest pose, then
  /// each clip's frames: the renderer's bone texture.
  std::vector<float> palette;
  int rows = 1;
  /// Frames a second of clip time.
  float framesPerSecond = 20.0f;
  /// The rest pose's bounds in model space.
  glm::vec3 lo{0.0f}, hi{0.0f};
  /// Its record's size in the pack.
  size_t bytes = 0;

  /// The index of the clip of this name, or -1.
  int clip(std::string_view clipName) const;
  size_t triangles(size_t level) const { return level < levels.size() ? levels[level].count / 3 : 0; }
};

inline int PackedModel::clip(std::string_view clipName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

}  // namespace presentation
