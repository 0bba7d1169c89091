#pragma once
// The enemy insects of a game scene: their templates and the spawners spread over the terrain
// that bring them into play when the player's ant walks in.

#include <span>

#include "content/insects/insect_templates.hpp"

namespace fm::content {

// One spawner site: where, what, how many, and whether the copies scatter.
struct SpawnerSite {
    float x, z;
    InsectKind kind;
    float radius;
    int n;
    bool scatter;
};

// The sites of every game scene, far enough from the nest that the colony is not besieged at once.
std::span<const SpawnerSite> spawner_sites();

// Builds the insect templates and a spawner at every site, standing on the terrain.
void build_insects_and_spawners(Scene& scene, const InsectRefs& refs);

}  // namespace fm::content
