#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/render/noise_image.hpp"

namespace fm::app {
namespace {

// The texture repeats over the ground and the sky: its opposite borders must meet without a
// step, and each channel must span light and dark so that the grain and the clouds show.
TEST(NoiseImage, TilesWithoutSeamsAndEachChannelSpansItsRange) {
    const NoiseImage image = make_noise_image(64);
    ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * 64u + static_cast<std::size_t>(x)) * 4u +
                                           static_cast<std::size_t>(c)]);
    };
    for (int c = 0; c < 3; ++c) {
        int low = 255, high = 0, worst_inner = 0, worst_wrap = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                low = std::min(low, at(x, y, c));
                high = std::max(high, at(x, y, c));
                const int right = std::abs(at((x + 1) % 64, y, c) - at(x, y, c));
                const int down = std::abs(at(x, (y + 1) % 64, c) - at(x, y, c));
                if (x == 63 || y == 63)
                    worst_wrap = std::max({worst_wrap, x == 63 ? right : 0, y == 63 ? down : 0});
                else
                    worst_inner = std::max({worst_inner, right, down});
            }
        EXPECT_LT(low, 90) << "channel " << c;
        EXPECT_GT(high, 165) << "channel " << c;
        EXPECT_LE(worst_wrap, worst_inner + 2) << "channel " << c << ": a seam where the image repeats";
    }
}

}  // namespace
}  // namespace fm::app
