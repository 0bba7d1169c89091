#pragma once
// FoodSourceGenerator: places the fruit sources on the terrain — two at fixed points and six at
// random in a new game, a random replacement far from each used-up source, and the saved ones
// when a game is loaded — and keeps the list of every source it placed.

#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Terrain;

class FoodSourceGenerator : public Component {
public:
    // A replacement lands farther than this from the source it replaces.
    static constexpr float min_replacement_distance = 200.0f;
    // Random sources of a new game, besides the two at the fixed points.
    static constexpr int random_sources_of_new_game = 6;

    Ref<Terrain> terrain;
    // In creation order; used-up sources stay as empty entries, which readers skip.
    std::vector<Ref<SceneObject>> food_sources;
    Ref<SceneObject> apple;   // apple source template (type 1)
    Ref<SceneObject> orange;  // orange source template (type 0)
    Vec2 z_range{30.0f, 900.0f};  // lower and upper bound of z for random placement
    Vec2 x_range{30.0f, 900.0f};
    Ref<SceneObject> first_one;   // where a new game's orange stands
    Ref<SceneObject> second_one;  // where a new game's apple stands

    // The sources of a new game: an orange at first_one, an apple at second_one, six at random.
    void generate_for_first_time();
    // A copy of the apple template (i not 0) or the orange template (i 0) standing at pos, with
    // its template's type. nullptr when that template is missing.
    SceneObject* load_food_source(const Vec3& pos, std::int32_t i);
    // As above with a saved size, local scale and type. Values no game can have saved (numbers
    // that are not finite, a negative scale) place nothing and give nullptr.
    SceneObject* load_food_source(const Vec3& pos, std::int32_t i, float size, const Vec3& scale);
    // A source of random kind (apples twice as likely as oranges) at a random point of the ranges
    // more than min_replacement_distance from old_pos. nullptr when the template is missing.
    SceneObject* generate_new_food_source(const Vec3& old_pos);
    // The terrain's interpolated normal below pos; straight up without a terrain.
    Vec3 GetTerrainNormal(const Vec3& pos) const;

private:
    SceneObject* spawn(const Ref<SceneObject>& source_template, const Vec3& pos);
    Vec3 random_point_away_from(const Vec3& old_pos);
};

}  // namespace fm
