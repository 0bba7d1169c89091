/*
 * Lists a renderer's meshes from near to far with the distance each starts at, finds the one in
 * force at the camera's distance, and returns one draw, or two inside the band before the next
 * switch. The draws point into near_mesh and the renderer, so both must outlive the choice.
 */
#include "app/render/detail_level.hpp"

#include <algorithm>

#include "engine/mesh_renderer.hpp"

namespace fm::app {

LevelChoice choose_level(const MeshRenderer& r, const std::shared_ptr<const Mesh>& near_mesh, float distance,
                         float reach) {
    struct Level {
        const std::shared_ptr<const Mesh>* mesh;
        float from;
    };
    std::array<Level, 4> levels{};
    std::size_t n = 0;
    levels[n++] = {&near_mesh, 0.0f};
    levels[n++] = {&r.far_mesh, r.far_distance * reach};
    if (const RoughLevels* rough = r.rough.get(); rough && rough->coarse_mesh) {
        levels[n++] = {&rough->coarse_mesh, rough->coarse_distance * reach};
        if (rough->distant_mesh) levels[n++] = {&rough->distant_mesh, rough->distant_distance * reach};
    }
    // The walk stops at the first level not yet reached, so the distances must rise from level to
    // level.
    std::size_t at = 0;
    while (at + 1 < n && distance >= levels[at + 1].from) ++at;
    LevelChoice c;
    const Level& here = levels[at];
    if (at + 1 == n) {
        c.draws[c.count++] = {here.mesh, 0.0f};
        return c;
    }
    // With far_distance 50 and reach 2 the switch is at 100 and the band starts at 90; at 95, f is
    // about 0.5.
    const float next = levels[at + 1].from, band_start = next * (1.0f - lod_band);
    if (distance < band_start) {
        c.draws[c.count++] = {here.mesh, 0.0f};
        return c;
    }
    // Never quite whole nor quite gone inside the band: both copies show some pixels.
    const float f = std::max(std::clamp((distance - band_start) / (next - band_start), 0.0f, 1.0f), 1.0f / 32.0f);
    c.draws[c.count++] = {here.mesh, f};
    c.draws[c.count++] = {levels[at + 1].mesh, -f};
    return c;
}

}  // namespace fm::app
