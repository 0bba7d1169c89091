#pragma once
// The noise image (noise_image.hpp) as a repeating, mipmapped texture: far away it blends to its
// average instead of shimmering.

#include <epoxy/gl.h>

namespace fm::app {

class NoiseTexture {
public:
    // Needs a current OpenGL context.
    NoiseTexture();
    NoiseTexture(const NoiseTexture&) = delete;
    NoiseTexture& operator=(const NoiseTexture&) = delete;
    ~NoiseTexture();

    void bind(GLenum unit) const;

private:
    GLuint id_ = 0;
};

}  // namespace fm::app
