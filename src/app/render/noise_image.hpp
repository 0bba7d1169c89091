#pragma once
// The noise that the ground and the clouds are painted with, apart from any GPU: a square image
// that tiles seamlessly. Red holds fine grain, green broad banks of fractal noise (the sky's
// clouds and the ground's patches), blue and alpha the slope of green across the image (0.5 for
// none), so that one look-up tells the sky how a cloud is lit from any side.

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
