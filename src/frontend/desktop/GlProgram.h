#pragma once
// A linked GLSL ES 3.00 program from a vertex and a fragment source; throws GlUnavailable with the
// compiler's log when either does not build (a driver without ES 3).
#include <string>

#include <GLES3/gl3.h>

namespace frontend {

class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id = 0;
};

}  // namespace frontend
