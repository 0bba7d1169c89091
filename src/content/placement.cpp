#include "content/placement.hpp"

#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/egg.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"

namespace fm::content {

namespace {

// A colony creature joins its caste's list and starts acting.
void bring_into_play(Ant_Brain& record) {
    const bool queen = dynamic_cast<Ant_Queen_Brain*>(&record) != nullptr;
    record.set_caste(record.caste, queen ? SUBTYPE_QUEEN : record.is_male ? SUBTYPE_MALE : SUBTYPE_WORKER);
    record.is_updating = true;
}

}  // namespace

SceneObject* place_template(Scene& scene, std::string_view name, const Vec3& at) {
    const SceneObject* original = scene.find(name, true);
    if (!original) return nullptr;
    // Fruit goes through its generator, which stands it on the ground and keeps its list.
    if (const Food_Source* source = original->get<Food_Source>()) {
        if (FoodSourceGenerator* generator = scene.find_component<FoodSourceGenerator>())
            return generator->load_food_source(at, source->type);
    }
    SceneObject& copy = scene.instantiate(*original, at, original->transform().rotation());
    if (auto* insect = copy.get<Insect_Brain>()) {
        // Insects live on the surface: they stand on the ground and wander around where they came.
        Vec3 ground = at;
        if (const Terrain* terrain = Terrain::find(scene); terrain && terrain->contains_xz(at))
            ground.y = terrain->sample_height(at);
        copy.transform().set_position(ground);
        insect->is_template = false;
        insect->start_pos = ground;
    } else if (auto* record = copy.get<Ant_Brain>()) {
        bring_into_play(*record);
    }
    if (auto* egg = copy.get<Egg>()) egg->is_template = false;
    if (auto* larva = copy.get<Larva_Brain>()) larva->is_template = false;
    copy.set_active(true);
    return &copy;
}

}  // namespace fm::content
