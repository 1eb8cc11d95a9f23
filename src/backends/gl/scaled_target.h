// The world drawn at a share of the window's size, then stretched over the window: a weak GPU
// fills fewer pixels. A colour texture and a depth buffer, redrawn to the window as one triangle
// (a blit would not do: the browser's window buffer may be multisampled).
#pragma once

#include <memory>
#include <string>

namespace backends {

struct DrawFigures;

class ScaledTarget {
 public:
  ScaledTarget();
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  /// `figures` counts this part's draws.
  bool init(DrawFigures& figures, std::string& error);
  /// Bind a target of `width` × `height` pixels (made or remade as needed) and return its
  /// framebuffer; 0 when it cannot be made, and the caller draws to the window instead.
  unsigned begin(int width, int height);
  /// Stretch what was drawn over the window's `width` × `height` pixels, which are bound after.
  void finish(int width, int height);

 private:
  DrawFigures* figures_ = nullptr;
  struct Gpu;
  std::unique_ptr<Gpu> gpu_;
};

}  // namespace backends
