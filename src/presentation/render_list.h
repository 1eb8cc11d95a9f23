// The picture of one frame as plain data: the presentation layer fills it from the scene, the
// renderer draws it and looks at nothing else. GLM and std types only, so a renderer includes
// this header (and mesh_data.h, ui_list.h) without the engine or the kit.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "presentation/mesh_data.h"
#include "presentation/packed_model.h"
#include "presentation/ui_list.h"

namespace presentation {

/// Where a packed model's skeleton is in its clips.
struct Pose {
  /// The clip playing (an index into the model's clips; -1 the rest pose) and its frame
  /// (0 .. frames - 1; a fraction blends two frames).
  int track = -1;
  float frame = 0.0f;
  /// The clip fading out while `track` fades in, its frame, and the weight of `track` (1 once the
  /// fade ends).
  int fadeTrack = -1;
  float fadeFrame = 0.0f;
  float fade = 1.0f;
};

/// One model in the world.
struct Instance {
  glm::mat4 world{1.0f};
  /// Multiplies the mesh's colours; alpha below 1 blends (water).
  glm::vec4 tint{1.0f};
  Pose pose;
};

/// Where a batch is drawn.
enum class Layer {
  /// Opaque, lit, fogged, in the sun's shadow map.
  World,
  /// Blended over the world with a glint of the sun (ponds, rivers).
  Water,
  /// The hunter's own rifle: drawn over the world, unfogged, never in the shadow map.
  View,
};

/// Instances of one mesh drawn alike.
struct Batch {
  uint32_t mesh = 0;
  Layer layer = Layer::World;
  /// Drawn into the sun's shadow map.
  bool castsShadow = true;
  /// A packed model's level of detail (0 the finest).
  int level = 0;
  std::vector<Instance> instances;
};

/// A mesh the list refers to by id; ids are never reused, so a changed mesh comes under a new one.
struct MeshEntry {
  uint32_t id = 0;
  /// The model it draws: "stag", "dead_stag", "pine", "terrain", ...
  std::string model;
  /// Owned by the presentation layer; lives as long as the id is listed. One of the two is set:
  /// triangles made here (the ground, the rivers), or a model of the pack.
  const MeshData* data = nullptr;
  const PackedModel* packed = nullptr;
  /// Leans in the wind, more toward its top (trees, bushes, grass).
  bool sways = false;
};

/// A camera: +z forward, +x right, +y up (left-handed view).
struct Camera {
  glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  glm::vec3 position{0.0f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  /// Vertical, degrees.
  float fieldOfView = 60.0f;
  int width = 1, height = 1;
};

/// The sun, the sky and the air of the frame: the one source of the sun's direction.
struct Lighting {
  /// Unit vector toward the sun.
  glm::vec3 sunDirection{0.45f, 0.75f, 0.35f};
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  /// Ambient light from above and from the ground (already scaled by the ambient intensity).
  glm::vec3 skyAmbient{0.5f}, groundAmbient{0.3f};
  /// The sky's gradient, the fog's colour and density (per unit of distance).
  glm::vec3 zenith{0.35f, 0.55f, 0.85f}, horizon{0.75f, 0.85f, 0.95f}, fogColor{0.75f, 0.8f, 0.85f};
  float fogDensity = 0.004f;
  /// Metres of clear air before the fog begins.
  float fogStart = 0.0f;
  /// 0 clear .. 1 overcast.
  float cloudCover = 0.3f;
  /// Falling snow in the air.
  bool snow = false;
  /// The sun's view of the hunting range around the camera, for the shadow map.
  glm::mat4 shadowViewProj{1.0f};
};

/// A soft, blended, unlit spot of colour that faces the camera (flash, spark, blood, dust, snow).
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
  float size = 0.1f;
};

/// The scope's picture while the hunter looks through it.
struct Scope {
  /// The camera's field of view at this zoom level, degrees.
  float fieldOfView = 30.0f;
};

/// What the overlays above the world need to know of it.
struct WorldView {
  /// The hunter holds a rifle in view (not put away behind a panel).
  bool armed = false;
  /// The action camera follows a bullet.
  bool bulletView = false;
  /// Seconds since the hunter's last shot (large when none).
  float sinceShot = 100.0f;
};

/// A rectangle in pixels from the top left.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

/// What the platform's services show over the game and its UI.
struct Overlays {
  /// A scene load under way without a loading screen of its own: its progress, 0..1.
  std::optional<float> loading;
  struct Banner {
    PixelRect rect;
    /// A native ad (headline and tagline) rather than a plain banner.
    bool native = false;
    /// Its picture in window pixels from the bottom left: the icon and the "Ad" badge.
    UiRect icon, badge;
    /// The icon's letter, the copy and the badge's word, fitted to their boxes with their colours
    /// (none without a font's metrics).
    std::vector<UiText> texts;
  };
  std::vector<Banner> banners;
  /// A full-screen ad (an interstitial or a video) as laid out: it covers the game and takes every
  /// press, its close or skip control aside.
  struct FullScreen {
    enum class Kind { Interstitial, Video } kind = Kind::Interstitial;
    /// Seconds it has shown (the video's picture moves on them).
    float elapsed = 0.0f;
    /// The interstitial's card (window pixels from the bottom left); a video fills the screen.
    UiRect card;
    /// The copy as drawn: the advertiser's name and line, a video's countdown, the control's label.
    std::vector<UiText> texts;
    /// The close (interstitial) or skip (video) control as drawn, and where a press takes it (at
    /// least a finger's size on a touch screen).
    UiRect control, controlArea;
    /// The control can be pressed now: a video's skip waits its first seconds.
    bool controlReady = true;
    /// Share of a video played, 0..1.
    float progress = 0.0f;
  };
  std::optional<FullScreen> fullScreen;
};

/// What a click on an overlay asks of the services.
enum class OverlayClick {
  /// Not the overlays' click.
  None,
  /// A full-screen ad took it and nothing more happens.
  Swallowed,
  CloseInterstitial,
  SkipVideo,
};

struct RenderList {
  /// The picture's size in pixels.
  int width = 1, height = 1;
  /// False when no camera is on: the renderer draws only the UI over a backdrop.
  bool hasCamera = false;
  Camera camera;
  /// Set while zoomed through the scope from the hunter's camera.
  std::optional<Scope> scope;
  Lighting lighting;
  WorldView view;
  /// Texels along a side of the sun's shadow map (0: no shadows), and the share of the window's
  /// size the world is drawn at: the graphics quality of the frame.
  int shadowSize = 1024;
  float resolutionScale = 1.0f;
  /// Unscaled seconds drawn so far: clouds drift and foliage sways on it.
  float clock = 0.0f;
  /// Every mesh the batches use.
  std::vector<MeshEntry> meshes;
  std::vector<Batch> batches;
  std::vector<Particle> particles;
  /// The scene's UI widgets, drawn over the world and under the overlays.
  UiList ui;
  Overlays overlays;
  /// Models placed this frame (the F3 figures).
  int instanceCount() const {
    int n = 0;
    for (const Batch& b : batches) n += static_cast<int>(b.instances.size());
    return n;
  }
};

}  // namespace presentation
