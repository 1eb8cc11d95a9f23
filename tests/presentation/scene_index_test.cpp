// The picture and the UI are made from what the scenes held when their shape last changed: every
// change between two frames, of shape (an object made, destroyed, moved, a component added) or of
// state (activity, enabled flags, poses), shows in the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/script.h"
#include "presentation/presenter.h"
#include "presentation/ui_layout.h"

namespace {

using presentation::Layer;

// A small scene of an eye, a herd and one stag, used to check that changes between two frames show
// in the next picture; the last test does the same for the UI layout. Each test first builds once,
// so that the presenter or layout has already seen the old scene, then changes it and builds again
// with the same object. Without that first build a stale result could not show up.
struct Field {
  engine::Engine e;
  engine::SceneObject* eye;
  engine::SceneObject* herd;
  engine::SceneObject* stag;
  presentation::Presenter presenter;
  Field() {
    eye = e.createObject("Eye");
    eye->addComponent<engine::Camera>();
    herd = e.createObject("Herd");
    herd->transform().setPosition({0, 0, 20});
    stag = animal("Stag", {0, 0, 0});
    e.runStarts();
  }
  // Without a parent the animal joins the herd, so the herd must exist before the first call. The
  // position is local: {3, 0, 0} under a herd at z 20 stands at (3, 0, 20).
  engine::SceneObject* animal(const char* name, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    auto* o = e.createObject(name, parent ? parent : herd);
    o->transform().localPosition = at;
    o->addComponent<engine::ModelRenderer>()->model = "stag";
    return o;
  }
  /// The stags the next frame draws in a layer, and where the first stands.
  int stags(Layer layer = Layer::World, glm::vec3* first = nullptr) {
    const auto& list = presenter.build(e, 640, 360, 1.0f / 60.0f);
    int n = 0;
    for (const auto& m : list.meshes)
      if (m.model == "stag")
        for (const auto& b : list.batches)
          if (b.mesh == m.id && b.layer == layer) {
            // While n is 0 no instance has been counted, so this keeps the first one drawn and
            // later batches leave it alone.
            if (first && !b.instances.empty() && n == 0) *first = glm::vec3(b.instances.front().world[3]);
            n += static_cast<int>(b.instances.size());
          }
    return n;
  }
};

TEST(SceneIndex, EveryChangeBetweenFramesShowsInTheNextPicture) {
  struct Case {
    const char* change;
    std::function<void(Field&)> apply;
    int world, view;
  };
  const Case cases[] = {
      {"another animal made",
       [](Field& f) {
         f.animal("Hind", {2, 0, 0});
       },
       2, 0},
      {"its renderer switched off", [](Field& f) { f.stag->getComponent<engine::ModelRenderer>()->setEnabled(false); },
       0, 0},
      {"the herd put away", [](Field& f) { f.herd->setActive(false); }, 0, 0},
      {"a renderer added to a plain object",
       [](Field& f) { f.e.createObject("Calf", f.herd)->addComponent<engine::ModelRenderer>()->model = "stag"; }, 2, 0},
      {"the animal destroyed",
       [](Field& f) {
         f.e.destroy(f.stag);
         f.e.step(1.0f / 60.0f);
       },
       0, 0},
      {"the animal carried by the eye", [](Field& f) { f.stag->setParent(f.eye); }, 0, 1},
      {"its model's name cleared", [](Field& f) { f.stag->getComponent<engine::ModelRenderer>()->model.clear(); }, 0,
       0},
  };
  for (const Case& c : cases) {
    // A new scene and presenter for each case, so no change leaks into the next. The count of 1
    // below also makes the presenter build the scene before the change.
    Field f;
    ASSERT_EQ(f.stags(), 1) << "before: " << c.change;
    c.apply(f);
    EXPECT_EQ(f.stags(), c.world) << c.change;
    EXPECT_EQ(f.stags(Layer::View), c.view) << c.change;
  }
}

TEST(SceneIndex, AGroupMovedCarriesItsAnimalsInTheNextPicture) {
  Field f;
  f.animal("Hind", {3, 0, 0});
  glm::vec3 at;
  ASSERT_EQ(f.stags(Layer::World, &at), 2);
  // Both animals have local z 0, so the check holds whichever of them is drawn first.
  EXPECT_FLOAT_EQ(at.z, 20.0f);
  f.herd->transform().setPosition({0, 0, 30});
  ASSERT_EQ(f.stags(Layer::World, &at), 2);
  EXPECT_FLOAT_EQ(at.z, 30.0f) << "no matrix is kept from the frame before";
}

TEST(SceneIndex, TheUiLaysOutWidgetsMadeAndShownSinceTheLastFrame) {
  engine::Engine e;
  auto* canvas = e.createObject("Canvas");
  canvas->addComponent<engine::RectLayout>()->fill = true;
  presentation::UiLayout layout;
  layout.compute(e, 1920, 1080);
  ASSERT_EQ(layout.widgets().size(), 1u);

  auto* panel = e.createObject("Panel", canvas);
  auto* l = panel->addComponent<engine::RectLayout>();
  // Anchor and pivot at the parent's zero corner make the offset the panel's own near corner: on a
  // canvas at its reference size, an offset of 100 puts min.x at 100.
  l->anchor = l->pivot = {0, 0};
  l->size = {200, 100};
  auto* button = e.createObject("Button", panel);
  button->addComponent<engine::RectLayout>()->size = {50, 50};
  layout.compute(e, 1920, 1080);
  ASSERT_EQ(layout.widgets().size(), 3u);
  // The canvas is at depth 0, the panel at 1 and the button at 2, listed with parents before
  // children.
  EXPECT_EQ(layout.widgets()[2].depth, 2);

  l->offset = {100, 0};  // moved within its parent: no change of shape, a new place
  layout.compute(e, 1920, 1080);
  EXPECT_FLOAT_EQ(layout.find(panel)->rect.min.x, 100.0f);

  panel->setActive(false);
  layout.compute(e, 1920, 1080);
  EXPECT_EQ(layout.widgets().size(), 1u) << "a hidden panel's children go with it";
  // The button itself was never switched off; it loses its place because its parent is hidden, and
  // find gives null for it.
  EXPECT_EQ(layout.find(button), nullptr);
}

}  // namespace
