#pragma once
// The colony's creature templates, kept inactive in the game scene and copied into play by the
// world builder: a worker, a large-headed soldier, a male and a (winged) queen of the scene's
// species.

#include "content/models/ant_model.hpp"
#include "content/playable_ants.hpp"
#include "engine/ref.hpp"

namespace fm {
class AntColony;
class Info;
class Scene;
class SceneObject;
class Terrain;
}  // namespace fm

namespace fm::content {

// What every ant of the colony refers to.
struct ColonyRefs {
    Ref<AntColony> colony;
    Ref<Terrain> terrain;
    Ref<Info> messages;
    Ref<SceneObject> pheromone;        // trail pheromone template
    Ref<SceneObject> alarm_pheromone;  // dropped when an enemy is met
    Ref<SceneObject> egg;
};

struct AntTemplates {
    Ref<SceneObject> worker, soldier, male, queen;
};

AntTemplates build_ant_templates(Scene& scene, const Species& species, const ColonyRefs& refs);

// How the ants of a species look.
AntLook look_of(const Species& species);
// Puts a model's wings under one "Wings" object on its thorax and returns it (nullptr without a thorax).
SceneObject* gather_wings(SceneObject& model);

// The pheromone template: a small marker on the pheromone layer with a trigger ants sense.
SceneObject& build_pheromone_template(Scene& scene, const char* name);

}  // namespace fm::content
