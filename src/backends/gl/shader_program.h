// A compiled and linked GLSL program. The sources are written to the subset that GLSL 3.30 and
// GLSL ES 3.00 share; the version line is added here.
#pragma once

#include <string>

namespace backends {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Compile and link; false with the compiler's message on failure.
  bool build(const char* vertexBody, const char* fragmentBody, std::string& error);
  void use() const;
  /// Location of a uniform (-1 when the program has none of that name).
  int uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
};

/// Draw calls and triangles of a frame: the renderer owns one and each part that draws counts
/// into it (the F3 overlay and the driver's `frame` show the figures).
struct DrawFigures {
  int calls = 0;
  int triangles = 0;
};

}  // namespace backends
