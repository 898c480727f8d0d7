#pragma once
// A linked shader program. Sources are written once for both desktop OpenGL 3.3 core and
// OpenGL ES 3.0; only the #version line in front of them differs.

#include <string_view>

namespace puff {

class GlShader {
 public:
  // Throws std::runtime_error with the driver's log when a stage does not compile or link.
  GlShader(const char* name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const;
  // Look up once, at set-up; -1 for a uniform the driver optimised away.
  int Uniform(const char* name) const;

 private:
  unsigned _program = 0;
};

}  // namespace puff
