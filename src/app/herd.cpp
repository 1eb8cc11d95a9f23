// Placeholder until the workload lands; its owner replaces this file.
#include "app/herd.h"

namespace wildpath {

std::string runHerd(int n) { return "herd N=" + std::to_string(n) + " not built yet"; }

}  // namespace wildpath
