#include "content/extra_ants.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "persistence/entrance_apron.hpp"
#include "persistence/loader.hpp"

namespace fm::content {

namespace {

// The largest new game's mix: seven scouts to three nest workers.
constexpr int scouts_in_ten = 7;
// How far a spot may lie from the mesh, and how often another is drawn before giving up on one.
constexpr float mesh_reach = 6.0f;
constexpr int draws_per_spot = 8;
// Nest workers stand around a chamber point, no further from it than this.
constexpr float chamber_scatter = 3.0f;

Vec3 on_mesh_or(const NavMeshWorld* mesh, const Vec3& at, const Vec3& fallback) {
    if (!mesh) return at;
    const std::optional<Vec3> p = mesh->sample_position(at, mesh_reach);
    return p ? *p : fallback;
}

// Spots for the scouts over their whole range and for the nest workers around the chambers.
std::vector<Vec3> spread_spots(Scene& scene, const AntColony& colony, int scouts, int nest_ants) {
    Random& random = scene.engine().random();
    const Terrain* terrain = Terrain::find(scene);
    const NavMeshWorld* mesh = scene.system<NavMeshWorld>();
    if (mesh && !mesh->is_ready()) mesh = nullptr;
    const Vec3 mouth = colony.nest_entrance_pos;
    std::vector<Vec3> spots;
    spots.reserve(static_cast<std::size_t>(scouts + nest_ants));
    for (int i = 0; i < nest_ants; ++i) {
        Vec3 at = mouth;
        if (!colony.nest_chambers.empty()) {
            const int last = static_cast<int>(colony.nest_chambers.size()) - 1;
            at = colony.nest_chambers[static_cast<std::size_t>(random.range(0, last))];
        }
        const Vec3 jitter{random.range(-chamber_scatter, chamber_scatter), 0.0f,
                          random.range(-chamber_scatter, chamber_scatter)};
        spots.push_back(on_mesh_or(mesh, at + jitter, at));
    }
    for (int i = 0; i < scouts; ++i) {
        Vec3 spot = mouth;
        for (int draw = 0; draw < draws_per_spot; ++draw) {
            Vec3 at{mouth.x + random.range(colony.terrain_area_x.x, colony.terrain_area_x.y), mouth.y,
                    mouth.z + random.range(colony.terrain_area_z.x, colony.terrain_area_z.y)};
            if (terrain && terrain->contains_xz(at)) at.y = terrain->sample_height(at);
            if (const std::optional<Vec3> p = mesh ? mesh->sample_position(at, mesh_reach) : std::optional<Vec3>(at)) {
                spot = *p;
                break;
            }
        }
        spots.push_back(spot);
    }
    return spots;
}

}  // namespace

bool spread_by_name(std::string_view name, AntSpread& out) {
    if (name == "entrance") {
        out = AntSpread::entrance;
    } else if (name == "everywhere") {
        out = AntSpread::everywhere;
    } else {
        return false;
    }
    return true;
}

int add_colony_ants(Scene& scene, int n, AntSpread spread) {
    Loader* loader = scene.find_component<Loader>();
    AntColony* colony = loader ? loader->colony.get() : nullptr;
    if (!loader || !loader->world_built || !colony || n <= 0) return 0;
    const int scouts = n * scouts_in_ten / 10, nest_ants = n - scouts;
    // Nest workers first, nearest the mouth they go back in by, as a new game stands them.
    const std::vector<Vec3> spots =
        spread == AntSpread::entrance && colony->nest_entrance
            ? entrance_apron_spots(scene, colony->nest_entrance->transform(), n)
            : spread_spots(scene, *colony, scouts, nest_ants);
    for (int i = 0; i < n; ++i) {
        const bool nest_ant = i < nest_ants;
        loader->generate_ants(1, nest_ant ? 1 : loader->standad_caste, loader->ant, spots[static_cast<std::size_t>(i)],
                              false, !nest_ant, 0, false);
    }
    return n;
}

}  // namespace fm::content
