// The model pack from a file (the desktop's and the command line's way; the page fetches its pack
// after the first frame), and `wildpath models`: one JSON line a model.
#pragma once

#include <memory>
#include <string>

#include "presentation/model_pack.h"

namespace wildpath {

/// The pack in `path`; throws presentation::ModelPackError naming the file when it is missing or
/// damaged.
std::shared_ptr<const presentation::ModelPack> readModelPackFile(const std::string& path);

/// `wildpath models`' lines: {"name":"Stag","triangles":[finest,...],"bones":N,"clips":[...],"bytes":N}.
std::string modelLines(const presentation::ModelPack& pack);

/// `wildpath models`: the lines of the game's pack (content::modelPackPath()); 2 and the reason on
/// stderr when it cannot be read.
int runModels();

}  // namespace wildpath
