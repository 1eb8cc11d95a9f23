// The migration workload: a crowd of n grazers streaming across a savanna of 1 km a side toward
// its crossing, round rocks and a river with three fords, parting round a pickup that drives up and
// down across the stream, a shot into the herd every second and a half scattering the near ones;
// the presentation layer draws the crowd's instances from the pickup's camera every frame.
#pragma once

#include <string>

namespace wildpath {

/// Run the workload for n animals (60 warm-up frames, 600 timed ones) on a pass of at most `width`
/// lanes (0: the widest here) and return its one result line:
/// `migration animals=<n> sim_ns_per_animal=<x> present_ns_per_animal=<y> frame_us=<z>
/// frame_median_us=<m> frame_p99_us=<q> drawn=<d> crossed=<c> scattered=<s> pos_sum=<p>`: the
/// pass's cost an animal-frame, the drawing's an instance drawn, the worst frame after the load
/// (every frame's pass, shot and drawing; on a shared machine the scheduler's pauses land in it),
/// the median and 99th percentile frame, the last frame's instances, the animals that crossed and
/// took flight, and a checksum of the end state.
std::string runMigrationBench(int animals, int width = 0);

}  // namespace wildpath
