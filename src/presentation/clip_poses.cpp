/*
 * Turns a clip name into a pose and its rate by looking for known words in it, and keeps the
 * answer in a map under the name exactly as spelled. Later lookups of that spelling skip the
 * search.
 */
#include "presentation/clip_poses.h"

#include <algorithm>
#include <cctype>

namespace presentation {

namespace {

ClipPose read(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  // Words match anywhere in the lower-cased name and the first hit wins, so the order of these
  // tests matters: "Run_Attack" plays Run, not Attack.
  if (has("run") || has("gallop") || has("flee")) return {PoseClip::Run, 2.2f};
  if (has("walk") || has("trot")) return {PoseClip::Walk, 1.1f};
  if (has("glide") || has("soar")) return {PoseClip::Glide, 0.5f};
  if (has("fly") || has("flap") || has("takeoff")) return {PoseClip::Fly, 3.0f};
  if (has("swim")) return {PoseClip::Swim, 0.8f};
  if (has("roar") || has("howl") || has("call") || has("growl")) return {PoseClip::Roar, 1.0f};
  if (has("attack") || has("bite") || has("charge")) return {PoseClip::Attack, 1.2f};
  if (has("eat") || has("graze") || has("drink")) return {PoseClip::Graze, 0.4f};
  return {PoseClip::Idle, 0.4f};
}

}  // namespace

const ClipPose& ClipPoses::operator[](const std::string& name) {
  auto it = known_.find(name);
  if (it == known_.end()) it = known_.emplace(name, read(name)).first;
  return it->second;
}

}  // namespace presentation
