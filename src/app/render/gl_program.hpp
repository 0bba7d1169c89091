#pragma once
// A linked GLSL program. Compile and link errors go to the log; a failed program is 0 and draws
// nothing, which shows as a missing layer rather than a crash.

#include <epoxy/gl.h>

#include <string>

namespace fm {
class Log;
}

namespace fm::app {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool build(const char* name, const char* vertex_source, const char* fragment_source, Log& log);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

private:
    GLuint id_ = 0;
};

}  // namespace fm::app
