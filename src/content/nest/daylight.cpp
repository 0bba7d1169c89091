#include "content/nest/daylight.hpp"

#include <algorithm>

#include "content/nest/nest_site.hpp"

namespace fm::content {
namespace {

// Deep in the open cutting less of the sky is seen: its banks darken a little towards the floor.
constexpr float trench_shade = 0.25f;
constexpr float trench_depth = nest_site::ground_height - nest_site::home_floor;
// Past the portal the light falls quickly, to the chambers' level where the tunnel enters the
// home chamber.
constexpr float fade_length = nest_site::portal_z - nest_site::home_north_z;
constexpr float chamber_light = 0.6f;

}  // namespace

float daylight(const Vec3& world) {
    const float depth = std::clamp((nest_site::ground_height - world.y) / trench_depth, 0.0f, 1.0f);
    const float sky = 1.0f - trench_shade * depth;
    // Steepest at first: most of the light is gone a few units into the tunnel. The ground's
    // surface over the portal stays in the open.
    const float t = std::clamp((nest_site::portal_z - world.z) / fade_length, 0.0f, 1.0f);
    const float fall = (1.0f - (1.0f - t) * (1.0f - t)) * std::min(depth * trench_depth, 1.0f);
    return sky + (chamber_light - sky) * fall;
}

}  // namespace fm::content
