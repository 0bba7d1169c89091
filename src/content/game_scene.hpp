#pragma once
// The game scene of one species: terrain, nest, colony record, templates and world builder.

#include "content/playable_ants.hpp"

namespace fm {
class Scene;
}

namespace fm::content {

void build_game_scene(Scene& scene, const Species& species);

}  // namespace fm::content
