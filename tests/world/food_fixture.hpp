/*
 * Builds its objects through member initialisers, so a test starts with a finished world. They run
 * in declaration order and depend on it: the generator samples the terrain for its two fixed
 * points and refers to both source templates, which in turn refer to the piece. Tests then place
 * sources through the generator and look at them with live_sources and is_copy_of.
 */
#pragma once
// A world for the food rules: 1000 x 1000 units of terrain sloping gently up towards +x and +z, a
// piece template, apple and orange source templates and the generator that places them.

#include <memory>
#include <string>
#include <vector>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {

struct FoodWorld : EngineFixture {
    static constexpr float slope_x = 0.05f, slope_z = 0.02f;

    Terrain& terrain = make_terrain();
    SceneObject& piece = make_piece("Apple piece");
    SceneObject& apple = make_source("Apple", 1, piece);
    SceneObject& orange = make_source("Orange", 0, piece);
    FoodSourceGenerator& generator = make_generator();

    Terrain& make_terrain() {
        SceneObject& o = scene.create("Terrain");
        Terrain& t = o.add<Terrain>();
        std::vector<float> heights;
        // Samples lie 100 units apart, 1000 / 10, with x running fastest. Sample x = 4, z = 1 is
        // 100 * (0.05 * 4 + 0.02 * 1) = 22, the height at (400, 100).
        for (int z = 0; z < 11; ++z)
            for (int x = 0; x < 11; ++x) heights.push_back(100.0f * (slope_x * static_cast<float>(x) + slope_z * static_cast<float>(z)));
        t.data = std::make_shared<TerrainData>(11, 1000.0f, std::move(heights));
        return t;
    }
    Vec3 ground(float x, float z) const { return {x, terrain.sample_height({x, 0.0f, z}), z}; }
    // A plane y = a x + b z has the normal (-a, 1, -b), scaled here to length one.
    Vec3 slope_normal() const { return normalized({-slope_x, 1.0f, -slope_z}); }

    SceneObject& make_piece(const std::string& piece_name) {
        SceneObject& o = scene.create(piece_name);
        o.add<Grabable_Object>().piece_name = piece_name;
        // Inactive, as it is a template and not an object of the game.
        o.set_active(false);
        return o;
    }
    SceneObject& make_source(const std::string& name, std::int32_t type, SceneObject& food_piece) {
        SceneObject& o = scene.create(name);
        o.set_tag("food_source");
        Food_Source& s = o.add<Food_Source>();
        s.name = name;
        s.type = type;
        s.food_piece = &food_piece;
        o.set_active(false);
        return o;
    }
    FoodSourceGenerator& make_generator() {
        SceneObject& o = scene.create("Generator");
        FoodSourceGenerator& g = o.add<FoodSourceGenerator>();
        g.terrain = &terrain;
        g.apple = &apple;
        g.orange = &orange;
        SceneObject& first = scene.create("First", &o);
        first.transform().set_position(ground(400.0f, 100.0f));
        SceneObject& second = scene.create("Second", &o);
        second.transform().set_position(ground(560.0f, 120.0f));
        g.first_one = &first;
        g.second_one = &second;
        return g;
    }

    // The sources of the generator's list that still exist, in list order.
    std::vector<SceneObject*> live_sources() const {
        std::vector<SceneObject*> out;
        // Used-up sources stay in the list as dead references, so its size can be larger than that
        // of the result.
        for (const Ref<SceneObject>& s : generator.food_sources)
            if (s) out.push_back(s.get());
        return out;
    }
    bool is_copy_of(const SceneObject& copy, const SceneObject& original) const {
        // The scene names a copy after its original with this ending, and apple and orange differ
        // in name.
        return copy.name() == original.name() + "(Clone)";
    }
};

}  // namespace fm::test
