#pragma once
// Food_Source: a fruit (or a carried-home insect body) that ants bite pieces off. It shrinks with
// every piece and, used up, is replaced elsewhere by its generator.

#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class FoodSourceGenerator;

class Food_Source : public Component {
public:
    std::string name = "Apple";
    Ref<SceneObject> food_piece;  // the template of the pieces bitten off
    float size = 1.0f;            // 1 whole; at or below 0 used up
    std::int32_t type = 1;        // 1 apple, 0 orange
    Ref<FoodSourceGenerator> food_soruce_gen;  // empty on a carried-home insect body
    float reduce_size = 0.05f;    // size taken by one piece: 20 pieces a source
    float reduce_scale = 0.0f;    // local scale taken by one piece, from the scale at start

    void start() override;
    // Used up: a replacement is asked for far away, and this source goes.
    void update(float dt) override;
    // One piece's worth less; the caller spawns the piece itself.
    void eat_piece();
};

}  // namespace fm
