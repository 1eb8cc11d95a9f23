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
  std::vector<uint32_t> meshes;
  for (const kit::CrowdHerd* herd : herds) {
    if (!herd->object().activeInHierarchy()) continue;
    meshes.clear();
    for (const std::string& name : herd->models) meshes.push_back(modelId(name));
    drawing.draw(herd->crowd(), camera, meshes, list_.clock, list_.batches);
  }
}

}  // namespace presentation
