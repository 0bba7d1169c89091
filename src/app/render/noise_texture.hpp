#pragma once
// The noise image (noise_image.hpp) as a repeating, mipmapped texture: far away it blends to its
// average instead of shimmering. The sky reads it without mipmaps: its clouds are broad and fade
// out before they grow small, and a software rasteriser skips the level choice at every pixel.

#include <epoxy/gl.h>

namespace fm::app {

class NoiseTexture {
public:
    // Needs a current OpenGL context.
    NoiseTexture();
    NoiseTexture(const NoiseTexture&) = delete;
    NoiseTexture& operator=(const NoiseTexture&) = delete;
    ~NoiseTexture();

    void bind(GLuint unit, bool mipmapped) const;

private:
    GLuint id_ = 0;
    GLuint plain_sampler_ = 0;
};

}  // namespace fm::app
