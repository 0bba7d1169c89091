#pragma once
// The noise that the ground and the clouds are painted with, apart from any GPU: a square image
// that tiles seamlessly, each channel its own smooth fractal noise in [0, 1]. Red holds fine
// grain and green broad patches for the ground, blue the cloud banks of the sky.

#include <cstdint>
#include <vector>

namespace fm::app {

struct NoiseImage {
    int size = 0;                    // pixels along each side
    std::vector<std::uint8_t> rgba;  // row-major, 4 bytes a pixel
};

// `size` a power of two of at least 16.
NoiseImage make_noise_image(int size);

}  // namespace fm::app
