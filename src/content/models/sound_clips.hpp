#pragma once
// Names and lengths of the game's sounds. Content gives them to AudioSources (clip and
// clip_length); the window's audio backend synthesises each one under the same name.

#include <array>
#include <string_view>

namespace fm::content::clips {

struct Clip {
    std::string_view name;
    float seconds;
    bool loop;
};

inline constexpr Clip mandible_snap{"mandible_snap", 0.12f, false};
inline constexpr Clip ambient_wind{"ambient_wind", 6.0f, true};
inline constexpr Clip ambient_birds{"ambient_birds", 8.0f, true};

inline constexpr std::array<Clip, 3> all{mandible_snap, ambient_wind, ambient_birds};

}  // namespace fm::content::clips
