/*
 * Turns free-form clip names into the fixed set of model clips by searching for known words, and
 * remembers each answer. It also gives the clip names used in model files and the fallback for a
 * clip a model lacks.
 */
#include "presentation/clip_poses.h"

#include <algorithm>
#include <cctype>

namespace presentation {

namespace {

ClipPose read(std::string name) {
  // The cast to unsigned char matters: tolower is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  // The first match wins, so order decides names with two words: "Run_Attack" reads as Run, and
  // "Fly_Glide" as Glide because gliding is tested before flying.
  if (has("run") || has("gallop") || has("flee")) return {ModelClip::Run};
  if (has("walk") || has("trot")) return {ModelClip::Walk};
  if (has("glide") || has("soar")) return {ModelClip::Glide};
  if (has("fly") || has("flap") || has("takeoff")) return {ModelClip::Fly};
  if (has("swim")) return {ModelClip::Swim};
  if (has("roar") || has("howl") || has("call") || has("growl")) return {ModelClip::Roar};
  if (has("attack") || has("bite") || has("charge")) return {ModelClip::Attack};
  if (has("hit") || has("hurt")) return {ModelClip::Hit};
  if (has("death") || has("die")) return {ModelClip::Death};
  // A graze or a look round: the models' Idle is one.
  if (has("eat") || has("graze") || has("drink")) return {ModelClip::Idle};
  return {ModelClip::Idle};
}

}  // namespace

const char* clipName(ModelClip clip) {
  // Indexed by the enum's value, so the order must match ModelClip.
  static const char* const names[] = {"Idle", "Walk", "Run", "Hit", "Death", "Attack", "Roar", "Fly", "Glide", "Swim"};
  return clip == ModelClip::Count ? "" : names[static_cast<int>(clip)];
}

// Can be followed repeatedly: Attack leads to Run, Walk, Idle and then Count, which ends the
// chain.
ModelClip standIn(ModelClip clip) {
  switch (clip) {
    case ModelClip::Run:
    case ModelClip::Swim:
      return ModelClip::Walk;
    case ModelClip::Walk:
    case ModelClip::Roar:
    case ModelClip::Fly:
      return ModelClip::Idle;
    case ModelClip::Attack:
      return ModelClip::Run;
    case ModelClip::Glide:
      return ModelClip::Fly;
    default:
      return ModelClip::Count;
  }
}

const ClipPose& ClipPoses::operator[](const std::string& name) {
  auto it = known_.find(name);
  // Keys keep their spelling, so "Walk" and "walk" are separate entries.
  if (it == known_.end()) it = known_.emplace(name, read(name)).first;
  return it->second;
}

}  // namespace presentation
