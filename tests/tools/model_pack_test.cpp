// The model packer and the game's reader together: a glTF file written here goes through
// importGlb and packModel, and ModelPack reads back what the renderer is given.
#include "presentation/model_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>

#include "gltf_import.h"
#include "model_fixture.h"
#include "pack_writer.h"

namespace {

using presentation::ModelPack;
using presentation::PackedModel;

std::string packOf(wptest::GltfFixture fixture, const std::string& name) {
  auto path = wptest::scratchFile("model_pack_test_" + name + ".glb");
  EXPECT_TRUE(fixture.write(path.string()));
  std::string record = model_pack::packModel(model_pack::importGlb(path.string(), name));
  std::filesystem::remove(path);
  return record;
}

glm::vec3 position(const PackedModel& m, size_t v) {
  glm::vec3 q(m.positions[v * 3], m.positions[v * 3 + 1], m.positions[v * 3 + 2]);
  return m.offset + m.scale * q / 65535.0f;
}

// Where a vertex is drawn at a palette row, as the skinning shader blends its joints.
glm::vec3 skinned(const PackedModel& m, size_t v, int row) {
  glm::vec4 p(position(m, v), 1.0f);
  glm::vec3 out(0.0f);
  for (int k = 0; k < 4; ++k) {
    float w = m.weights[v * 4 + k] / 255.0f;
    const float* s = &m.palette[(static_cast<size_t>(row) * m.bones + m.joints[v * 4 + k]) * 12];
    for (int r = 0; r < 3; ++r)
      out[r] += w * glm::dot(glm::vec4(s[r * 4], s[r * 4 + 1], s[r * 4 + 2], s[r * 4 + 3]), p);
  }
  return out;
}

TEST(ModelPack, ASkinnedModelKeepsItsTrianglesColoursSkeletonAndClip) {
  ModelPack pack = ModelPack::read(model_pack::packFile({packOf(wptest::skinnedStrip(), "strip")}), "test.pack");
  const PackedModel* m = pack.find("strip");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(pack.find("stag"), nullptr);
  EXPECT_EQ(m->vertexCount, 4u);
  ASSERT_EQ(m->levels.size(), 1u);  // too few triangles to simplify
  EXPECT_EQ(m->triangles(0), 2u);
  EXPECT_EQ(m->bones, 2);
  // Linear red is sRGB red.
  EXPECT_EQ(m->colors[0], 255);
  EXPECT_EQ(m->colors[1], 0);
  ASSERT_EQ(m->clips.size(), 1u);
  const PackedModel::Clip& idle = m->clips[0];
  EXPECT_EQ(idle.name, "Idle");
  EXPECT_TRUE(idle.loops);
  EXPECT_EQ(idle.frames, 21);  // one second at 20 frames a second, both ends
  EXPECT_FLOAT_EQ(idle.length, 1.0f);
  EXPECT_EQ(m->rows, 1 + idle.frames);
  EXPECT_EQ(m->palette.size(), static_cast<size_t>(m->rows * m->bones * 12));

  for (size_t v = 0; v < m->vertexCount; ++v) {
    glm::vec3 rest = position(*m, v);
    // The rest pose is the bind pose; the root's edge never moves.
    EXPECT_LT(glm::distance(skinned(*m, v, 0), rest), 1e-3f) << v;
    glm::vec3 end = skinned(*m, v, idle.firstRow + idle.frames - 1);
    if (rest.y < 1.0f) {
      EXPECT_LT(glm::distance(end, rest), 1e-3f) << v;
    } else {
      // The upper edge turns a quarter round the joint at (0, 1, 0): (x, 2) goes to (-1, 1 + x).
      EXPECT_LT(glm::distance(end, glm::vec3(-1.0f, 1.0f + rest.x, 0.0f)), 1e-3f) << v;
      glm::vec3 half = skinned(*m, v, idle.firstRow + idle.frames / 2);
      EXPECT_NEAR(glm::distance(half, glm::vec3(0, 1, 0)), glm::distance(rest, glm::vec3(0, 1, 0)), 1e-3f);
    }
  }
}

TEST(ModelPack, AStaticModelIsPlacedByItsNodeAndSimplifiedIntoCoarserLevels) {
  ModelPack pack = ModelPack::read(model_pack::packFile({packOf(wptest::staticBall(), "ball")}), "test.pack");
  const PackedModel& m = pack.models().at(0);
  EXPECT_EQ(m.bones, 0);
  EXPECT_TRUE(m.clips.empty());
  EXPECT_EQ(m.rows, 1);
  EXPECT_NEAR(m.lo.y, 2.0f, 1e-3f);
  EXPECT_NEAR(m.hi.y, 4.0f, 1e-3f);
  ASSERT_GE(m.levels.size(), 2u);
  EXPECT_EQ(m.triangles(0), 2050u);
  for (size_t l = 1; l < m.levels.size(); ++l) EXPECT_LT(m.triangles(l), m.triangles(l - 1) * 7 / 10) << l;
  EXPECT_EQ(m.bytes + 16, model_pack::packFile({packOf(wptest::staticBall(), "ball")}).size());
}

// The box round the vertices a level draws, in the model's space (glTF: +Y up, +Z ahead).
struct Box {
  glm::vec3 lo{1e30f}, hi{-1e30f};
};

Box boxOf(const PackedModel& m, size_t level, float zMin = -1e30f, float zMax = 1e30f) {
  Box b;
  const PackedModel::Level& l = m.levels[level];
  for (uint32_t i = l.first; i < l.first + l.count; ++i) {
    glm::vec3 p = position(m, m.indices[i]);
    if (p.z < zMin || p.z > zMax) continue;
    b.lo = glm::min(b.lo, p), b.hi = glm::max(b.hi, p);
  }
  return b;
}

// The ground animals as the game packs them: far off, at the coarsest level, each still stands on
// its fore and hind legs and keeps its head and tail (a striped coat's cuts once cost a zebra its
// hind legs and its muzzle there).
TEST(ModelPack, ACreaturesCoarsestLevelKeepsItsLegsHeadAndTail) {
  for (const char* name :
       {"stag", "bear", "wolf", "boar", "hippo", "rhino", "crocodile", "lion", "zebra", "wildebeest"}) {
    SCOPED_TRACE(name);
    std::string path = std::string(WILDPATH_MODELS_DIR) + "/" + name + ".glb";
    ModelPack pack =
        ModelPack::read(model_pack::packFile({model_pack::packModel(model_pack::importGlb(path, name))}), "test.pack");
    const PackedModel& m = pack.models().at(0);
    ASSERT_GE(m.levels.size(), 2u);
    const size_t last = m.levels.size() - 1;
    Box whole = boxOf(m, 0);
    glm::vec3 size = whole.hi - whole.lo;
    float middle = (whole.lo.z + whole.hi.z) * 0.5f;
    // Each end's legs reach the ground: the lowest point ahead of the middle and behind it.
    EXPECT_LT(boxOf(m, last, middle, 1e30f).lo.y - whole.lo.y, 0.05f * size.y);
    EXPECT_LT(boxOf(m, last, -1e30f, middle).lo.y - whole.lo.y, 0.05f * size.y);
    // The nose and the tail's tip stay where they were.
    Box coarse = boxOf(m, last);
    EXPECT_LT(whole.hi.z - coarse.hi.z, 0.04f * size.z);
    EXPECT_LT(coarse.lo.z - whole.lo.z, 0.04f * size.z);
  }
}

TEST(ModelPack, NamesInWordsAsTheModelsCommandPrintsThem) {
  for (auto [file, shown] : {std::pair{"stag", "Stag"}, {"rifle_3", "Rifle 3"}, {"pine_2", "Pine 2"}})
    EXPECT_EQ(ModelPack::displayName(file), shown);
}

TEST(ModelPack, ADamagedPackIsOneErrorNamingTheFileAndTheByte) {
  const std::string good =
      model_pack::packFile({packOf(wptest::skinnedStrip(), "strip"), packOf(wptest::staticBall(), "ball")});
  // Cut anywhere, the pack is refused with the place it ends.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    try {
      ModelPack::read(good.substr(0, cut), "models.pack");
      ADD_FAILURE() << "a pack cut at " << cut << " was read";
    } catch (const presentation::ModelPackError& e) {
      EXPECT_LE(e.offset, cut);
      EXPECT_EQ(std::string(e.what()).rfind("models.pack: byte ", 0), 0u) << e.what();
    }
  }
  struct Case {
    const char* what;
    size_t at;
    char value;
    const char* message;
  } cases[] = {
      {"another file", 0, 'X', "not a model pack"},
      {"another version", 8, 9, "another build"},
      {"a joint past the skeleton", 16 + 1 + 5 + 24 + 4 + 4 + 4 * 9, 7, "a joint below 2"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    bad[c.at] = c.value;
    try {
      ModelPack::read(bad, "models.pack");
      ADD_FAILURE() << c.what << " was read";
    } catch (const presentation::ModelPackError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
  EXPECT_THROW(ModelPack::read(good + "x", "models.pack"), presentation::ModelPackError);
}

TEST(ModelPack, AFileThatIsNotAModelIsRefusedWithItsName) {
  auto path = wptest::scratchFile("model_pack_test_bad.glb");
  { std::ofstream(path) << "not a model"; }
  try {
    model_pack::importGlb(path.string(), "bad");
    ADD_FAILURE() << "read";
  } catch (const model_pack::ImportError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
}

}  // namespace
