#include "backends/gl/shader_program.h"

#include "backends/gl/gl_api.h"

namespace backends {

namespace {
// GLSL ES has no default float precision in fragment shaders, so one must be stated.
const char* kFragmentPrefix = "precision highp float;\n";

GLuint compile(GLenum kind, const char* version, const char* prefix, const char* body) {
  GLuint shader = glCreateShader(kind);
  const char* parts[] = {version, prefix, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  return shader;
}

// The compiler's message for a shader that did not compile, else "".
std::string compileLog(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  char log[2048] = {0};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return log;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

// Only the link's status is asked for, and the shaders' only when it failed: each question waits
// for the GL to finish what came before it (in a browser, a round trip to its GPU process).
bool ShaderProgram::build(const char* vertexBody, const char* fragmentBody, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, kShaderVersion, "", vertexBody);
  GLuint f = compile(GL_FRAGMENT_SHADER, kShaderVersion, kFragmentPrefix, fragmentBody);
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  GLint linked = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = compileLog(v);
    if (error.empty()) error = compileLog(f);
    if (error.empty()) {
      char log[2048] = {0};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      error = log;
    }
    glDeleteProgram(id_);
    id_ = 0;
  }
  glDeleteShader(v);
  glDeleteShader(f);
  return linked != 0;
}

void ShaderProgram::use() const { glUseProgram(id_); }

int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace backends
