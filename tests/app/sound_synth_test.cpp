/*
 * Synthesizes each listed clip and checks its length, range, loudness and loop seam, then that an
 * unknown name gives no samples and a repeated call gives the same ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/sound_synth.hpp"
#include "content/models/sound_clips.hpp"

namespace fm::app {
namespace {

TEST(SoundSynth, EveryClipIsMadeAtItsLengthWithinRange) {
    for (const auto& clip : content::clips::all) {
        SCOPED_TRACE(std::string(clip.name));
        const std::vector<float> s = synthesize_clip(clip.name);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(clip.seconds * sample_rate));
        ASSERT_FALSE(s.empty());
        EXPECT_LE(*std::max_element(s.begin(), s.end()), 1.0f);
        EXPECT_GE(*std::min_element(s.begin(), s.end()), -1.0f);
        // Mean of the squared samples: the 1e-5 limit is a root mean square of about 0.003, so a
        // clip of near zeros fails too.
        const double energy = std::accumulate(s.begin(), s.end(), 0.0, [](double a, float v) { return a + v * v; });
        EXPECT_GT(energy / static_cast<double>(s.size()), 1e-5) << "silent";
        if (clip.loop) {
            // The jump from the last sample to the first is no bigger than steps inside the clip.
            float biggest = 0.0f;
            for (std::size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), biggest);
        }
    }
    EXPECT_TRUE(synthesize_clip("no such sound").empty());
    // Exact equality, so any noise in a clip has to come out the same on each call.
    EXPECT_EQ(synthesize_clip(content::clips::mandible_snap.name), synthesize_clip(content::clips::mandible_snap.name));
}

}  // namespace
}  // namespace fm::app
