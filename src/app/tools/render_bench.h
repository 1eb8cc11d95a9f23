// The render list's workload: level 10's herds and flocks repeated beside their own up to a
// number of creatures, the mission running, and the presentation layer building the list of
// every frame. It times the list alone (the scripts' frame is stepped outside the clock).
#pragma once

#include <string>

namespace wildpath {

/// Run the workload for n creatures (30 warm-up frames, 300 timed ones) and return its one
/// result line: `render creatures=<n> ns_per_creature=<x> instances=<i>`, where instances is the
/// last list's count (culled to the hunter's view).
std::string runRenderBench(int creatures);

}  // namespace wildpath
