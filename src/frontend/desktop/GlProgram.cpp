/*
 * Builds a shader program in its constructor, compiling both stages and linking them, and turns a
 * failed step into GlUnavailable with the driver's log after releasing what was made so far.
 */
#include "frontend/desktop/GlProgram.h"

#include <vector>

#include "frontend/desktop/GlTarget.h"

namespace frontend {

namespace {

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw GlUnavailable(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data());
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof log - 1, nullptr, log);
    // A constructor that throws gets no destructor call, so the program is deleted by hand.
    glDeleteProgram(id);
    throw GlUnavailable(std::string("shader program: ") + log);
}

GlProgram::~GlProgram() { glDeleteProgram(id); }

}  // namespace frontend
