#include "content/playable_ants.hpp"

#include <array>

namespace fm::content {
namespace {

constexpr std::array<Species, 3> all_species{{
    {"Red Wood Ant",
     {{0.22f, 0.12f, 0.08f, 1.0f}, {0.72f, 0.28f, 0.12f, 1.0f}, {0.16f, 0.10f, 0.08f, 1.0f}, {0.55f, 0.24f, 0.12f, 1.0f}},
     {1.0f, 1.0f, 1.0f, 1.0f},
     // A red, humped thorax between a dark head and gaster, an upright scale at the waist.
     {.size = 1.05f, .hump = 0.8f, .node = 1.0f, .antenna_length = 1.05f, .gloss = 0.45f, .size_min = 0.85f, .size_max = 1.1f}},
    {"Black Garden Ant",
     {{0.09f, 0.08f, 0.08f, 1.0f}, {0.12f, 0.10f, 0.09f, 1.0f}, {0.08f, 0.07f, 0.07f, 1.0f}, {0.24f, 0.19f, 0.15f, 1.0f}},
     {0.9f, 0.9f, 1.15f, 0.9f},
     // Small, all dark and shiny: the shine is what shows its head, legs and big gaster apart.
     {.size = 0.9f, .head_width = 0.92f, .hump = 0.35f, .node = 0.6f, .leg_thickness = 0.85f, .gloss = 1.0f,
      .size_min = 0.92f, .size_max = 1.04f}},
    {"Leafcutter Ant",
     {{0.58f, 0.27f, 0.11f, 1.0f}, {0.64f, 0.31f, 0.13f, 1.0f}, {0.50f, 0.24f, 0.11f, 1.0f}, {0.62f, 0.33f, 0.16f, 1.0f}},
     {1.3f, 1.05f, 0.8f, 1.25f},
     // A broad heart-shaped head, spines along the back, long thin legs, workers of every size
     // and majors with huge heads.
     {.head_width = 1.15f, .heart_head = true, .spines = true, .hump = 0.6f, .node = 0.5f, .leg_thickness = 0.8f,
      .antenna_length = 1.25f, .major_head = 1.35f, .gloss = 0.25f, .size_min = 0.7f, .size_max = 1.3f}},
}};

}  // namespace

std::span<const Species> species_list() { return all_species; }

}  // namespace fm::content
