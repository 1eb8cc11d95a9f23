// The presenter's crowd section: each migrating herd drawn as instances from its arrays, a batch a
// model for the near animals and one for the far.
#include <algorithm>

#include "platform/kit/crowd_herd.h"
#include "platform/kit/crowd_herds.h"
#include "presentation/crowd_drawing.h"
#include "presentation/presenter.h"

namespace presentation {

void Presenter::addCrowds(engine::Engine& engine, const Camera& camera) {
  const auto& herds = engine.service<kit::CrowdHerds>().live();
  if (herds.empty()) return;
  CrowdDrawing drawing;
  std::vector<CrowdLook> looks;
  for (const kit::CrowdHerd* herd : herds) {
    if (!herd->object().activeInHierarchy()) continue;
    looks.clear();
    for (const std::string& name : herd->models) looks.push_back(crowdLook(name));
    drawing.draw(herd->crowd(), camera, looks, list_.clock, list_.batches);
  }
}

// A kind of the crowd as its model draws it: the near animals walk or run at a middle level of
// detail, the far ones stand at the coarsest (a herd fills the picture with small bodies).
CrowdLook Presenter::crowdLook(const std::string& name) {
  const Model& m = model(name);
  CrowdLook look;
  look.mesh = m.id;
  if (!m.packed) return look;
  const PackedModel& p = *m.packed;
  look.framesPerSecond = p.framesPerSecond;
  look.walk = m.clip(ModelClip::Walk);
  look.run = m.clip(ModelClip::Run);
  if (look.walk >= 0) look.walkFrames = p.clips[static_cast<size_t>(look.walk)].frames;
  if (look.run >= 0) look.runFrames = p.clips[static_cast<size_t>(look.run)].frames;
  const int last = std::max(static_cast<int>(p.levels.size()) - 1, 0);
  look.nearLevel = std::min(1, last);
  look.farLevel = last;
  return look;
}

}  // namespace presentation
