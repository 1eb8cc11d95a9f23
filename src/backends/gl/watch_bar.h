// The bar over a hunt watched again: what it is, its speed and how far it has played, with the
// controls to slow it, speed it up and leave. Drawn over everything, at the top of the window. On a
// touch screen each control is pressed in a finger's area round its drawing and the labels read at
// the least size text is drawn at, as in the game's own screens; the layout is plain arithmetic, so
// the layout check judges what is drawn and pressed.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "backends/gl/ui_painter.h"
#include "presentation/text_layout.h"

namespace backends {

/// What the bar shows, and the least sizes of the screen it is shown on.
struct WatchBar {
  /// Replay speed: 2 is twice as fast.
  double speed = 1.0;
  /// Share of the recording played, 0..1.
  float progress = 0.0f;
  /// A control's least touch area on each side and a text's least drawn size, in window pixels (0
  /// where nothing is kept: a desktop's mouse and screen).
  float leastTouch = 0.0f;
  float leastText = 0.0f;
};

/// A control of the bar.
enum class WatchControl { None, Slower, Faster, Leave };

/// One piece of the bar as drawn: a box (filled where `fill` is not clear) and its label.
struct WatchBarPiece {
  /// "Bar", "Replay", "Slower", "Speed", "Faster", "Track", "Played", "Leave".
  std::string name;
  UiRect rect;
  glm::vec4 fill{0.0f};
  /// The label laid out in the box (no lines for none).
  presentation::UiText label;
  glm::vec4 ink{1.0f};
  WatchControl control = WatchControl::None;
  /// Where a press takes a control: its box grown to the least touch size.
  UiRect touchArea;
};

/// The bar on a `width` × `height` window at `scale` window pixels per reference pixel: grown as
/// far as its labels need to read at the least text size, and never wider than the window.
std::vector<WatchBarPiece> layOutWatchBar(const WatchBar& bar, const presentation::TextMetrics& metrics, float width,
                                          float height, float scale);
/// The control a press at a window point (origin bottom left) takes: the one drawn there, else the
/// nearest whose touch area holds it.
WatchControl watchControlAt(const std::vector<WatchBarPiece>& pieces, glm::vec2 point);

class WatchBarView {
 public:
  /// Draws `bar` on a `width` × `height` window at `scale` window pixels per reference pixel.
  void draw(const WatchBar& bar, UiPainter& p, float width, float height, float scale);
  /// Hides the bar (its controls take no presses).
  void hide() { pieces_.clear(); }
  /// The control under a window point (origin bottom left) as last drawn.
  WatchControl controlAt(glm::vec2 point) const { return watchControlAt(pieces_, point); }

 private:
  std::vector<WatchBarPiece> pieces_;
};

}  // namespace backends
