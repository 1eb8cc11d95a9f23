// The migrating herds live in the scene, an engine service: the presentation layer draws them
// without walking the scene for them.
#pragma once

#include <algorithm>
#include <vector>

namespace kit {

class CrowdHerd;

class CrowdHerds {
 public:
  const std::vector<CrowdHerd*>& live() const { return live_; }
  void join(CrowdHerd* herd) { live_.push_back(herd); }
  void leave(CrowdHerd* herd) { live_.erase(std::remove(live_.begin(), live_.end(), herd), live_.end()); }

 private:
  std::vector<CrowdHerd*> live_;
};

}  // namespace kit
