/*
 * Lays out two scenes for looking at the renderer's work: a meadow with circling animals and a
 * widget panel, and a gallery of models in three rows. Both place their models through model(),
 * and the meadow's panel is put together with widget(). In the meadow the terrain comes first,
 * because trees, props and, through the pickup, the camera take their height from it.
 * registerTestScene only enters the two builders in the catalogue and creates no objects itself.
 */
#include "content/test_scene.h"

#include <cmath>
#include <string>

#include "content/circle_walker.h"
#include "platform/engine/script.h"

namespace wildpath::content {

namespace {

// Makes a root object with one scale for all axes and returns it, so that the caller can add a
// tag, clips or a walker.
engine::SceneObject* model(engine::Engine& e, const std::string& name, const std::string& model, engine::Vec3 at,
                           float scale = 1.0f) {
  engine::SceneObject* o = e.createObject(name);
  o->transform().localPosition = at;
  o->transform().localScale = engine::Vec3(scale);
  o->addComponent<engine::ModelRenderer>()->model = model;
  return o;
}

// The anchor doubles as the pivot, so the offset runs from a point of the parent to the same point
// of the widget. The panel's anchor {0, 1} and offset {30, -30} put its top left corner 30 right
// of and 30 below the canvas's.
engine::SceneObject* widget(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                            engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
  engine::SceneObject* o = e.createObject(name, parent);
  auto* l = o->addComponent<engine::RectLayout>();
  l->anchor = anchor;
  l->pivot = anchor;
  l->offset = offset;
  l->size = size;
  return o;
}

void build(engine::Engine& e) {
  auto& rs = e.renderSettings();
  rs.ambientIntensity = 1.0f;
  rs.skyMaterial = engine::SkyMaterial{};
  rs.daylight = engine::Daylight{};

  engine::SceneObject* ground = e.createObject("Terrain");
  // Half the ground's size, so that its middle, local (200, 200), lies at the world's origin,
  // around which everything else is placed.
  ground->transform().localPosition = engine::Vec3(-200.0f, 0.0f, -200.0f);
  auto* terrain = ground->addComponent<engine::Terrain>();
  terrain->generate(129, engine::Vec2(400.0f, 400.0f), [](float x, float z) {
    // Gentle waves of up to 3 units, plus a rim that climbs by a quarter of the distance beyond 90
    // from the middle: 15 units at 150. The rim closes the view around the meadow.
    float dx = x - 200.0f, dz = z - 200.0f;
    float r = std::sqrt(dx * dx + dz * dz);
    return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + std::max(0.0f, r - 90.0f) * 0.25f;
  });

  // Trees and rocks on a ring around the meadow.
  auto& rnd = e.random();
  for (int i = 0; i < 160; ++i) {
    // The ring starts at 45 to leave the middle free: the widest animal circle below has a radius
    // of 31.5.
    float a = rnd.range(0.0f, 6.2831853f), r = rnd.range(45.0f, 150.0f);
    engine::Vec3 p(std::cos(a) * r, 0.0f, std::sin(a) * r);
    p.y = terrain->sampleHeight(p);
    // The first match wins: 20 is a rock although 4 divides it, 28 is a tree although 7 does, 7 is
    // a bush and 1 a pine.
    const char* kind = i % 5 == 0 ? "rock" : i % 4 == 0 ? "tree" : i % 7 == 0 ? "bush" : "pine";
    model(e, std::string(kind) + std::to_string(i), kind, p, rnd.range(0.8f, 1.6f));
  }

  const char* species[] = {"stag", "bear", "wolf", "boar", "hippo", "rhino", "crocodile", "lion"};
  const char* clips[] = {"walk", "run", "idle", "roar"};
  // The animals are made at the origin and get their circle from the walker's fields: radii from
  // 14 to 31.5 and a different starting angle for each. The bound of 8 must match the species
  // list.
  for (int i = 0; i < 8; ++i) {
    engine::SceneObject* o = model(e, species[i], species[i], engine::Vec3(0.0f));
    o->setTag(species[i]);
    auto* anim = o->addComponent<engine::Animation>();
    for (const char* c : clips) anim->addClip(c, 1.0f, true);
    // By i % 4 the clips are walk, run, idle and roar, so each is played by two species.
    anim->play(clips[i % 4]);
    auto* walk = o->addComponent<CircleWalker>();
    walk->radius = 14.0f + 2.5f * i;
    walk->angle = 0.55f * i - 0.8f;
    // The speed matches the clip chosen above: 0.12 for running, 0.05 for walking and 0 for idle
    // and roar, so no animal slides along while it stands. Odd indexes get a negative sign, which
    // sends the runners round against the walkers.
    walk->speed = (i % 4 == 1 ? 0.12f : i % 4 == 0 ? 0.05f : 0.0f) * (i % 2 ? -1.0f : 1.0f);
  }
  const char* birds[] = {"eagle", "owl", "duck", "pigeon", "crow"};
  // The first three birds fly at heights 6, 7 and 8. The last two play idle with no speed and no
  // height. The tests on i < 3 belong together and must change together.
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject* o = model(e, birds[i], birds[i], engine::Vec3(0.0f), 1.5f);
    auto* anim = o->addComponent<engine::Animation>();
    anim->addClip("fly");
    anim->addClip("idle");
    anim->play(i < 3 ? "fly" : "idle");
    auto* walk = o->addComponent<CircleWalker>();
    walk->radius = 9.0f + 3.0f * i;
    walk->angle = 1.2f * i;
    walk->speed = i < 3 ? 0.35f : 0.0f;
    walk->height = i < 3 ? 6.0f + i : 0.0f;
  }
  // The x and z are written twice in these calls, once for the height sample and once for the
  // position. Both must be changed together, or the object floats or sinks.
  model(e, "DeadStag", "dead_stag", engine::Vec3(4.0f, terrain->sampleHeight(engine::Vec3(4, 0, -6)), -6.0f));
  model(e, "Snowman", "snowman", engine::Vec3(-6.0f, terrain->sampleHeight(engine::Vec3(-6, 0, -8)), -8.0f));
  model(e, "Crate", "no_such_model", engine::Vec3(-3.0f, terrain->sampleHeight(engine::Vec3(-3, 0, -9)), -9.0f));
  engine::SceneObject* pickup =
      model(e, "Pickup", "pickup", engine::Vec3(0.0f, terrain->sampleHeight(engine::Vec3(0, 0, -30)), -30.0f));

  engine::SceneObject* cam = e.createObject("Main Camera");
  // Placed relative to the pickup, so it keeps its height above the vehicle if the ground changes.
  // From z = -31.5 it looks along +z toward the meadow's middle, tilted 8 degrees down.
  cam->transform().localPosition = pickup->transform().localPosition + engine::Vec3(0.0f, 3.2f, -1.5f);
  cam->transform().localRotation = engine::yawPitch(0.0f, 8.0f);
  cam->addComponent<engine::Camera>()->fieldOfView = 55.0f;

  // A panel with one of each widget.
  engine::SceneObject* canvas = e.createObject("Canvas");
  // The panel is 430 high and its children are stacked by hand. Measured from the top, the title
  // ends at 90, the play button fills 110 to 190, the locked one 205 to 275 and the toggle 300 to
  // 356. The slider hangs from the bottom edge and fills 360 to 400, so a taller row needs the
  // others moved or the panel enlarged.
  engine::SceneObject* panel = widget(e, "Panel", canvas, {0.0f, 1.0f}, {30.0f, -30.0f}, {520.0f, 430.0f});
  auto* bg = panel->addComponent<engine::Image>();
  bg->color = engine::Vec3(0.05f, 0.08f, 0.06f);
  bg->alpha = 0.75f;
  auto* title = widget(e, "Title", panel, {0.5f, 1.0f}, {0.0f, -20.0f}, {480.0f, 70.0f})->addComponent<engine::Text>();
  title->text = "Wildpath renderer";
  title->fontSize = 46.0f;
  engine::SceneObject* play = widget(e, "PlayButton", panel, {0.5f, 1.0f}, {0.0f, -110.0f}, {440.0f, 80.0f});
  play->addComponent<engine::Image>()->color = engine::Vec3(0.85f, 0.5f, 0.1f);
  play->addComponent<engine::Button>();
  widget(e, "Label", play, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 70.0f})->addComponent<engine::Text>()->text = "PLAY";
  engine::SceneObject* locked = widget(e, "LockedButton", panel, {0.5f, 1.0f}, {0.0f, -205.0f}, {440.0f, 70.0f});
  locked->addComponent<engine::Button>()->interactable = false;
  widget(e, "Label", locked, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 60.0f})->addComponent<engine::Text>()->text =
      "Level 2 (locked)";
  engine::SceneObject* sound = widget(e, "SoundToggle", panel, {0.0f, 1.0f}, {40.0f, -300.0f}, {440.0f, 56.0f});
  // Unlike the buttons, which carry their label on a child, the toggle and its text share one
  // object.
  sound->addComponent<engine::Toggle>();
  auto* st = sound->addComponent<engine::Text>();
  st->text = "Sound";
  st->align = engine::Text::Align::Left;
  st->fontSize = 36.0f;
  auto* slider = widget(e, "Zoom", panel, {0.5f, 0.0f}, {0.0f, 30.0f}, {440.0f, 40.0f})->addComponent<engine::Slider>();
  slider->maxValue = 3.0f;
  slider->value = 1.0f;
  auto* hud = widget(e, "Ammo", canvas, {1.0f, 0.0f}, {-40.0f, 40.0f}, {300.0f, 70.0f})->addComponent<engine::Text>();
  hud->text = " 9/3";
  hud->fontSize = 56.0f;
  hud->align = engine::Text::Align::Right;
}

// Every model in rows before the camera, each in a clip, to judge them close up.
void buildGallery(engine::Engine& e) {
  e.renderSettings() = engine::RenderSettings{};
  engine::SceneObject* ground = e.createObject("Terrain");
  ground->transform().localPosition = engine::Vec3(-50.0f, 0.0f, -50.0f);
  ground->addComponent<engine::Terrain>()->generate(33, engine::Vec2(100.0f, 100.0f),
                                                    [](float, float) { return 0.0f; });
  struct Item {
    const char* model;
    const char* clip;
  };
  // An empty clip marks a model that stands without animation. The position in the table also
  // decides spacing and scale below.
  const Item rows[3][7] = {
      {{"stag", "walk"},
       {"bear", "idle"},
       {"wolf", "howl"},
       {"boar", "run"},
       {"lion", "roar"},
       {"rhino", "walk"},
       {"hippo", "idle"}},
      {{"crocodile", "walk"},
       {"eagle", "fly"},
       {"owl", "idle"},
       {"duck", "swim"},
       {"pigeon", "walk"},
       {"crow", "fly"},
       {"dead_stag", ""}},
      {{"pickup", ""}, {"pine", ""}, {"tree", ""}, {"rock", ""}, {"bush", ""}, {"snowman", ""}, {"rifle", ""}}};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 7; ++i) {
      const Item& it = rows[r][i];
      // The last row holds the wide models and gets more room: its x runs from -15 to 15, the
      // other rows' from -10.8 to 10.8. Column 3 is always in the middle, and the rows stand at z
      // = 6, 12 and 18.
      float spacing = r == 2 ? 5.0f : 3.6f;
      // The five birds, columns 1 to 5 of row 1, are doubled and the rifle, column 6 of row 2, is
      // tripled, so that small models can be judged too. Reordering the table means adjusting
      // these indexes.
      engine::SceneObject* o = model(e, it.model, it.model, engine::Vec3((i - 3) * spacing, 0.0f, 6.0f + r * 6.0f),
                                     r == 1 && i >= 1 && i <= 5 ? 2.0f
                                     : r == 2 && i == 6         ? 3.0f
                                                                : 1.0f);
      o->transform().localRotation = engine::yawPitch(-60.0f, 0.0f);
      if (*it.clip) {
        auto* anim = o->addComponent<engine::Animation>();
        anim->addClip(it.clip, 1.0f, true);
        anim->play(it.clip);
      }
    }
  engine::SceneObject* cam = e.createObject("Main Camera");
  // From 6 up and tilted 18 degrees down, the view's centre meets the ground about 18.5 ahead,
  // near z = 12.5, close to the middle row.
  cam->transform().localPosition = engine::Vec3(0.0f, 6.0f, -6.0f);
  cam->transform().localRotation = engine::yawPitch(0.0f, 18.0f);
  cam->addComponent<engine::Camera>()->fieldOfView = 60.0f;
}

}  // namespace

void registerTestScene(engine::Engine& engine) {
  engine.scenes().add(kTestSceneName, 90, build);
  engine.scenes().add("ClientModelGallery", 91, buildGallery);
}

}  // namespace wildpath::content
