// A model pack for the presentation's tests, packed from the small glTF files of
// tests/tools/model_fixture.h: a stag with every clip of a ground animal, and the pickup, the
// first rifle and grass as balls fine enough for three levels of detail.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "gltf_import.h"
#include "pack_writer.h"
#include "presentation/model_pack.h"
#include "tools/model_fixture.h"

namespace wptest {

inline std::string packRecord(GltfFixture fixture, const std::string& name) {
  auto path = scratchFile("test_pack_" + name + ".glb");
  fixture.write(path.string());
  std::string bytes = model_pack::packModel(model_pack::importGlb(path.string(), name));
  std::filesystem::remove(path);
  return bytes;
}

inline std::shared_ptr<const presentation::ModelPack> testPack() {
  std::string bytes = model_pack::packFile({packRecord(skinnedStrip({"Death", "Hit", "Idle", "Run", "Walk"}), "stag"),
                                            packRecord(staticBall(), "pickup"), packRecord(staticBall(), "rifle_1"),
                                            packRecord(staticBall(), "grass"), packRecord(staticBall(), "pine_1"),
                                            packRecord(staticBall(), "pine_2"), packRecord(staticBall(), "pine_3")});
  return std::make_shared<const presentation::ModelPack>(presentation::ModelPack::read(bytes, "test.pack"));
}

}  // namespace wptest
