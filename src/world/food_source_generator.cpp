#include "world/food_source_generator.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/food_source.hpp"

namespace fm {

namespace {

// Ranges that leave no point far enough away would keep drawing for ever: after this many draws
// the farthest point drawn is taken. With the game's ranges a draw is near enough to old_pos at
// most one time in six, so this never happens there.
constexpr int max_draws = 64;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void FoodSourceGenerator::generate_for_first_time() {
    if (first_one) load_food_source(first_one->transform().position(), 0);
    if (second_one) load_food_source(second_one->transform().position(), 1);
    for (int i = 0; i < random_sources_of_new_game; ++i) generate_new_food_source(Vec3{0.0f});
}

SceneObject* FoodSourceGenerator::load_food_source(const Vec3& pos, std::int32_t i) {
    return spawn(i != 0 ? apple : orange, pos);
}

SceneObject* FoodSourceGenerator::load_food_source(const Vec3& pos, std::int32_t i, float size, const Vec3& scale) {
    if (!finite(pos) || !std::isfinite(size) || !finite(scale) || scale.x < 0.0f || scale.y < 0.0f || scale.z < 0.0f)
        return nullptr;
    SceneObject* copy = load_food_source(pos, i);
    if (!copy) return nullptr;
    copy->transform().set_local_scale(scale);
    if (auto* source = copy->get<Food_Source>()) {
        source->size = size;
        source->type = i;
    }
    return copy;
}

SceneObject* FoodSourceGenerator::generate_new_food_source(const Vec3& old_pos) {
    const Vec3 at = random_point_away_from(old_pos);
    const bool orange_kind = engine().random().range(0, 2) == 1;
    SceneObject* copy = spawn(orange_kind ? orange : apple, at);
    if (copy)
        if (auto* source = copy->get<Food_Source>()) source->type = orange_kind ? 0 : 1;
    return copy;
}

Vec3 FoodSourceGenerator::GetTerrainNormal(const Vec3& pos) const {
    const Terrain* t = terrain.get();
    return t ? t->normal_at(pos) : axis::up;
}

Vec3 FoodSourceGenerator::random_point_away_from(const Vec3& old_pos) {
    Random& random = engine().random();
    const Terrain* t = terrain.get();
    Vec3 best = old_pos;
    for (int draw = 0; draw < max_draws; ++draw) {
        const float x = random.range(x_range.x, x_range.y);
        const float z = random.range(z_range.x, z_range.y);
        const Vec3 candidate{x, t ? t->sample_height({x, 0.0f, z}) : 0.0f, z};
        if (distance(candidate, old_pos) > min_replacement_distance) return candidate;
        if (distance(candidate, old_pos) > distance(best, old_pos)) best = candidate;
    }
    return best;
}

// Standing on the terrain: the fruit leans with the slope.
SceneObject* FoodSourceGenerator::spawn(const Ref<SceneObject>& source_template, const Vec3& pos) {
    if (!source_template) return nullptr;
    SceneObject& copy = scene().instantiate(*source_template);
    Transform& t = copy.transform();
    t.set_position(pos);
    t.set_up(GetTerrainNormal(pos));
    // The generator that placed a source is the one that replaces it.
    if (auto* source = copy.get<Food_Source>()) source->food_soruce_gen = this;
    copy.set_active(true);
    food_sources.push_back(&copy);
    return &copy;
}

}  // namespace fm
