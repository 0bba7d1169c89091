#pragma once
// The game's sounds, made from numbers at start-up: no sound files to ship or validate. Each clip
// of content/models/sound_clips.hpp has a synthesiser here; the same seed gives the same samples.

#include <string_view>
#include <vector>

namespace fm::app {

inline constexpr int sample_rate = 44100;

// Mono samples in [-1, 1] of the named clip, as long as the clip says; empty for an unknown name.
std::vector<float> synthesize_clip(std::string_view name);

}  // namespace fm::app
