/*
 * Builds a GLSL program from two shader bodies, putting the version line and, for fragments, a
 * precision line before each. The program is owned by the object and deleted with it; use() and
 * uniform() need a successful build() first.
 */
#include "backends/gl/shader_program.h"

#include "backends/gl/gl_api.h"

namespace backends {

namespace {
// GLSL ES has no default float precision in fragment shaders, so one must be stated.
const char* kFragmentPrefix = "precision highp float;\n";

bool compile(GLuint shader, const char* version, const char* prefix, const char* body, std::string& error) {
  // The version goes first because GLSL allows only blanks and comments before it.
  const char* parts[] = {version, prefix, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[2048] = {0};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = log;
  return false;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::build(const char* vertexBody, const char* fragmentBody, std::string& error) {
  GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
  bool ok = compile(v, kShaderVersion, "", vertexBody, error) &&
            compile(f, kShaderVersion, kFragmentPrefix, fragmentBody, error);
  if (ok) {
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[2048] = {0};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      error = log;
      ok = false;
    }
  }
  // Shaders attached to a program live on until it is deleted, so these can go now.
  glDeleteShader(v);
  glDeleteShader(f);
  return ok;
}

void ShaderProgram::use() const { glUseProgram(id_); }

int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace backends
