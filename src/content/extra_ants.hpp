#pragma once
// Grows a standing colony by many ants at once, through the world builder's own operation and in
// the mix of castes of the largest new game, so that benchmarks and scripts can try the game with
// far more ants than a new game has.

#include <string_view>

namespace fm {
class Scene;
}

namespace fm::content {

enum class AntSpread {
    entrance,    // on the apron in front of the entrance, as a new colony comes out
    everywhere,  // scouts over the whole area they range over, nest workers at the chamber points
};

// The spread named "entrance" or "everywhere"; false for any other name.
bool spread_by_name(std::string_view name, AntSpread& out);

// Brings n ants into play; returns how many came (none before the world builder stands).
int add_colony_ants(Scene& scene, int n, AntSpread spread);

}  // namespace fm::content
