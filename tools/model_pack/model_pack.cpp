// wildpath_model_pack OUTPUT MODEL.glb...: packs the game's models (assets/models/*.glb) into the
// one file the game reads (model_pack_format.h), each model named after its file. A model that
// cannot be read stops the tool with the file and the reason named.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gltf_import.h"
#include "pack_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wildpath_model_pack OUTPUT [MODEL.glb...]\n");
    return 2;
  }
  std::vector<std::filesystem::path> inputs(argv + 2, argv + argc);
  std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.stem() < b.stem(); });
  std::vector<std::string> records;
  try {
    for (const auto& path : inputs) {
      if (path.extension() != ".glb") throw model_pack::ImportError(path.string() + ": not a .glb file");
      records.push_back(model_pack::packModel(model_pack::importGlb(path.string(), path.stem().string())));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wildpath_model_pack: %s\n", e.what());
    return 1;
  }
  const std::string bytes = model_pack::packFile(records);
  const std::string out = argv[1], partial = out + ".partial";
  {
    std::ofstream f(partial, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      std::fprintf(stderr, "wildpath_model_pack: cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  std::filesystem::rename(partial, out);
  std::printf("wildpath_model_pack: %zu models, %zu bytes in %s\n", records.size(), bytes.size(), out.c_str());
  return 0;
}
