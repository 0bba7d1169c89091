/*
 * Turns a fixed table of sites into spawner objects. The insect templates are built first, because
 * each spawner points at the one for its site's kind; the loop then places an object, gives it a
 * trigger sphere and fills in its Spawner with the site's numbers and the shared player, colony
 * and terrain references.
 */
#include "content/insects/insect_content.hpp"

#include <string>

#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/spawner.hpp"

namespace fm::content {

namespace {

using K = InsectKind;

// Hunters alone or in pairs, prey and enemy ants in groups that scatter; about forty insects
// over the map, none nearer the entrance (481, 18) than about 150 units.
constexpr SpawnerSite sites[] = {
    {150.0f, 150.0f, K::spider, 15.0f, 2, true},    {820.0f, 160.0f, K::scorpion, 12.0f, 1, false},
    {560.0f, 160.0f, K::tick, 10.0f, 2, true},      {360.0f, 120.0f, K::ladybug, 15.0f, 2, true},
    {300.0f, 320.0f, K::mantis, 20.0f, 1, false},   {640.0f, 300.0f, K::ladybug, 25.0f, 4, true},
    {120.0f, 480.0f, K::wasp, 18.0f, 3, true},      {880.0f, 460.0f, K::enemy_ant, 30.0f, 6, true},
    {480.0f, 520.0f, K::tick, 12.0f, 3, true},      {250.0f, 700.0f, K::scorpion, 14.0f, 2, true},
    {700.0f, 650.0f, K::mantis, 22.0f, 1, false},   {900.0f, 800.0f, K::spider, 16.0f, 2, true},
    {420.0f, 860.0f, K::enemy_ant, 28.0f, 5, true}, {100.0f, 900.0f, K::ladybug, 20.0f, 3, true},
    {620.0f, 930.0f, K::wasp, 18.0f, 3, true},      {760.0f, 420.0f, K::spider, 14.0f, 1, false},
};

}  // namespace

// The span views a constant table that lasts for the whole run, so callers may keep it.
std::span<const SpawnerSite> spawner_sites() { return sites; }

void build_insects_and_spawners(Scene& scene, const InsectRefs& refs) {
    const InsectTemplates templates = build_insect_templates(scene, refs);
    const Terrain* terrain = refs.terrain.get();
    int count = 0;
    for (const SpawnerSite& site : sites) {
        const Ref<SceneObject>& insect = templates.of(site.kind);
        // The running number counts over all sites, so names differ even where kinds repeat; a
        // missing template shows as a question mark.
        SceneObject& o = scene.create("Spawner " + (insect ? insect->name() : std::string("?")) + " " +
                                      std::to_string(++count));
        Vec3 at{site.x, 0.0f, site.z};
        // Without a terrain the spawner stays at height 0.
        if (terrain) at.y = terrain->sample_height(at);
        o.transform().set_position(at);
        SphereCollider& sphere = o.add<SphereCollider>();
        // A trigger reports who enters without blocking them.
        sphere.set_trigger(true);
        sphere.set_radius(site.radius);
        Spawner& s = o.add<Spawner>();
        s.spawn_template = insect;
        s.player = refs.player;
        s.colony = refs.colony;
        s.terrain = refs.terrain;
        s.is_generator = site.scatter;
        // Both counts start at the site's number, so a new spawner begins with its full group.
        s.N = site.n;
        s.current_N = site.n;
        s.col = &sphere;
    }
}

}  // namespace fm::content
