// The state digest a recording keeps every 60 frames, and how a replay's state differs from it.
#pragma once

#include <string>

#include "app/replay_file.h"

namespace wildpath {

/// Frames between two digests.
inline constexpr uint32_t kDigestEvery = 60;

/// The scene, the player's position, the level's kills and the stored cash, now.
StateDigest stateDigest(engine::Engine& engine);
/// What of `now` differs from `recorded`, in words ("cash 120, recorded 140"); empty when equal.
std::string digestDifference(const StateDigest& recorded, const StateDigest& now);

}  // namespace wildpath
