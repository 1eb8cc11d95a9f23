/*
 * Reads a model pack file into memory and parses it, and describes a pack as text, one JSON object
 * a line. runModels chains the two for the game's own pack and turns an exception from either into
 * a message on stderr and exit code 2.
 */
#include "app/model_pack_file.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "content/data_file.h"

namespace wildpath {

std::shared_ptr<const presentation::ModelPack> readModelPackFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw presentation::ModelPackError(path + ": cannot read the model pack (is the build's model_pack made?)");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::make_shared<const presentation::ModelPack>(presentation::ModelPack::read(bytes, path));
}

std::string modelLines(const presentation::ModelPack& pack) {
  std::string out;
  for (const presentation::PackedModel& m : pack.models()) {
    // ordered_json keeps the keys in the order they are set below; plain json would sort them by
    // name.
    nlohmann::ordered_json line;
    line["name"] = presentation::ModelPack::displayName(m.name);
    nlohmann::json triangles = nlohmann::json::array();
    for (size_t l = 0; l < m.levels.size(); ++l) triangles.push_back(m.triangles(l));
    line["triangles"] = triangles;
    line["bones"] = m.bones;
    nlohmann::json clips = nlohmann::json::array();
    for (const auto& c : m.clips) clips.push_back(c.name);
    line["clips"] = clips;
    line["bytes"] = m.bytes;
    out += line.dump() + "\n";
  }
  return out;
}

int runModels() {
  try {
    // The text is built whole before it is printed, so a pack that fails to read leaves stdout
    // empty.
    std::cout << modelLines(*readModelPackFile(content::modelPackPath())) << std::flush;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "wildpath models: " << e.what() << std::endl;
    return 2;
  }
}

}  // namespace wildpath
