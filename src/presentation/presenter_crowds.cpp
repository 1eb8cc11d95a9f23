// The presenter's crowd section: each migrating herd drawn as instances from its arrays, a batch a
// model for the near animals and one for the far.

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

}  // namespace presentation
