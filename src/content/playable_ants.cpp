#include "content/playable_ants.hpp"

#include <array>

namespace fm::content {
namespace {

constexpr std::array<Species, 3> all_species{{
    {"Red Wood Ant",
     {{0.22f, 0.12f, 0.08f, 1.0f}, {0.72f, 0.28f, 0.12f, 1.0f}, {0.16f, 0.10f, 0.08f, 1.0f}, {0.55f, 0.24f, 0.12f, 1.0f}},
     {1.0f, 1.0f, 1.0f, 1.0f}},
    {"Black Garden Ant",
     {{0.09f, 0.08f, 0.08f, 1.0f}, {0.12f, 0.10f, 0.09f, 1.0f}, {0.08f, 0.07f, 0.07f, 1.0f}, {0.24f, 0.19f, 0.15f, 1.0f}},
     {0.9f, 0.9f, 1.15f, 0.9f}},
    {"Leafcutter Ant",
     {{0.58f, 0.27f, 0.11f, 1.0f}, {0.64f, 0.31f, 0.13f, 1.0f}, {0.50f, 0.24f, 0.11f, 1.0f}, {0.62f, 0.33f, 0.16f, 1.0f}},
     {1.3f, 1.05f, 0.8f, 1.25f}},
}};

}  // namespace

std::span<const Species> species_list() { return all_species; }

}  // namespace fm::content
