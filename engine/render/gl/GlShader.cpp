/*
 * Builds one program from a vertex and a fragment source. Compile turns each source into a shader
 * object, and the constructor links the two and lets go of them, keeping the program. The
 * constructor leaves a linked program or throws with the driver's log, so Use and Uniform work on
 * _program without checking it.
 */
#include "engine/render/gl/GlShader.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace puff {
namespace {

#ifdef PUFF_GLES
constexpr std::string_view kPrefix = "#version 300 es\nprecision highp float;\n";
#else
constexpr std::string_view kPrefix = "#version 330 core\n";
#endif

GLuint Compile(const char* name, GLenum stage, std::string_view body) {
  // GLSL wants #version ahead of all other code, so the prefix goes first. The joined string also
  // ends in a zero, which glShaderSource relies on when it is given no lengths.
  std::string source = std::string(kPrefix) + std::string(body);
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader ") + name +
                             (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlShader::GlShader(const char* name, std::string_view vertexSource,
                   std::string_view fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    // A constructor that throws gets no destructor call, so the program is deleted here, after its
    // log has been read.
    glDeleteProgram(_program);
    throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
  }
}

GlShader::~GlShader() {
  glDeleteProgram(_program);
}

void GlShader::Use() const {
  glUseProgram(_program);
}

int GlShader::Uniform(const char* name) const {
  return glGetUniformLocation(_program, name);
}

}  // namespace puff
