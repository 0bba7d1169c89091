#pragma once
// The lit shader program with its uniform locations, and what one camera's view needs from it.

#include <cstdint>

#include "app/render/frustum.hpp"
#include "app/render/gl_program.hpp"
#include "engine/math.hpp"

namespace fm::app {

class LitProgram {
public:
    // What a variant of the program can do; the setters of a feature it lacks do nothing.
    enum Features : unsigned {
        billboards = 1,    // set_mode and set_shrink
        gloss_light = 2,   // set_gloss
        dither = 4,        // set_near_fade and the instances' dissolve
        ground_grain = 8,  // set_ground_detail
        outline = 16,      // set_rim
        earth = 32,        // the nest's earth, textured in the shader
        facing = 64,       // meshes that face the camera (Mesh::faces_camera), instead of billboards
        all_but_earth = billboards | gloss_light | dither | ground_grain | outline,
    };
    bool build(Log& log, unsigned features = all_but_earth);
    GLuint id() const { return program_.id(); }

    GLint view_projection = -1, camera = -1, mode = -1, shrink = -1, shrink_from = -1;
    GLint sun_direction = -1, sun_color = -1, ambient = -1, fog_range = -1;
    GLint zenith = -1, horizon = -1, ground = -1;  // the sky's colours, which the fog fades into
    GLint point_count = -1, point_position = -1, point_color = -1, near_fade = -1, rim = -1, gloss = -1;
    GLint noise = -1, ground_detail = -1;

    // Plain meshes (0) or camera-facing billboards (1); shrink from near to nothing at far
    // (both 0: never).
    void set_mode(int m) const { glUniform1i(mode, m); }
    void set_shrink(float near, float far, const Vec3& from = Vec3{0.0f}) const {
        glUniform2f(shrink, near, far);
        glUniform3fv(shrink_from, 1, &from[0]);
    }
    // Dissolves what is nearer to the camera than this (0: nothing).
    void set_near_fade(float distance) const { glUniform1f(near_fade, distance); }
    // The ground's grain from the noise texture on (the terrain and the land around it) or off.
    void set_ground_detail(bool on) const { glUniform1f(ground_detail, on ? 1.0f : 0.0f); }
    // The outline light (black: none).
    void set_rim(const Vec3& colour) const { glUniform3fv(rim, 1, &colour[0]); }
    // How glossy what is drawn next is (Mesh::gloss).
    void set_gloss(float g) const { glUniform1f(gloss, g); }

private:
    GlProgram program_;
};

struct View {
    Vec3 eye{0.0f};
    // What the camera looks at (the player's ant for the cameras that hang off it): trees are
    // kept around it, however far the camera zooms out.
    Vec3 focus{0.0f};
    float far_clip = 1000.0f;
    Frustum frustum{Mat4(1.0f)};
    const LitProgram* lit = nullptr;
    std::uint64_t frame = 0;  // engine frame, for MeshRenderer's drawn stamp
};

}  // namespace fm::app
