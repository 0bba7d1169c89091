#pragma once
// The species a game can be played with: name, body colours, proportions and build. Species k plays in
// game scene 2 + k.

#include <span>
#include <string_view>

#include "content/models/ant_model.hpp"
#include "engine/color.hpp"
#include "frontend/scene_indices.hpp"

namespace fm::content {

struct AntColours {
    Color head, thorax, abdomen, legs;
};

// Scales relative to the common ant model (an ant about 2.5 units long).
struct AntProportions {
    float head = 1.0f;
    float thorax = 1.0f;
    float abdomen = 1.0f;
    float leg_length = 1.0f;
};

struct Species {
    std::string_view name;
    AntColours colours;
    AntProportions proportions;
    AntBuild build;  // how it is drawn: looks only
};

inline constexpr int first_game_scene = scenes::first_game;

std::span<const Species> species_list();
constexpr int game_scene_of_species(int k) { return first_game_scene + k; }

}  // namespace fm::content
