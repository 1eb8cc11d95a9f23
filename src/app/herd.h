// The herd workload: many animals walking and idling on the engine, timed per animal-frame.
#pragma once

#include <string>

namespace wildpath {

/// Runs the workload for n animals and returns its one result line.
std::string runHerd(int n);

}  // namespace wildpath
