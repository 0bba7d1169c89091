/*
 * Compiles a vertex and a fragment shader, links them into a program and keeps its id only when
 * every step succeeded. Failures are logged with the driver's own text, and what was made on the
 * way is deleted. All of it, the destructor included, needs a current OpenGL context.
 */
#include "app/render/gl_program.hpp"

#include <vector>

#include "engine/log.hpp"

namespace fm::app {
namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; the one zeroed
    // byte then gives an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum kind, const char* source, const char* name, Log& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log.error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + info_log(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertex_source, const char* fragment_source, Log& log) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, name, log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, name, log);
    // Both shaders are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log.error(std::string("shader ") + name + " (link): " + info_log(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

}  // namespace fm::app
