#pragma once
// The scene's food: the templates of the fruit sources (apple and orange) and of the pieces ants
// carry (fruit, berry, insect protein), the generator that places the sources with its two start
// points near the nest entrance, and berries lying about on the surface.

#include "engine/ref.hpp"

namespace fm {
class AntColony;
class FoodSourceGenerator;
class Scene;
class SceneObject;
class Terrain;
}  // namespace fm

namespace fm::content {

// What the food refers to.
struct FoodRefs {
    Ref<AntColony> colony;  // fallen pieces go back to its store points
    Ref<Terrain> terrain;   // sources and berries stand on it
};

struct FoodContent {
    Ref<FoodSourceGenerator> generator;
    // Piece templates (inactive), as the world builder spawns them: "Berry", "Apple piece",
    // "Insect protein". The protein piece is also what a carried-home insect body gives.
    Ref<SceneObject> berry, apple, protein;
    // Source templates (inactive): type 1 and type 0.
    Ref<SceneObject> apple_source, orange_source;
};

// Builds the templates, the generator and the berries. The sources themselves are placed later:
// by generate_for_first_time() in a new game, by load_food_source() from a save.
FoodContent build_food(Scene& scene, const FoodRefs& refs);

}  // namespace fm::content
