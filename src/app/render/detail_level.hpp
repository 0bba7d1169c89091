#pragma once
// Which of a MeshRenderer's meshes a camera at some distance draws: its own mesh near, then
// far_mesh, coarse_mesh and distant_mesh from their distances on, each distance times the body's
// size and the quality's detail scale. Over the last stretch before each switch the nearer mesh
// dissolves into the farther one (or into nothing), so that neither pops in or out.

#include <array>
#include <memory>

#include "engine/mesh.hpp"

namespace fm {
class MeshRenderer;
}

namespace fm::app {

// The share of a switch's distance over which the nearer mesh hands over to the farther one.
inline constexpr float lod_band = 0.1f;

struct LevelDraw {
    const std::shared_ptr<const Mesh>* mesh = nullptr;  // may hold nothing: drawn as nothing
    float dissolve = 0.0f;                              // as Instance::dissolve
};

struct LevelChoice {
    std::array<LevelDraw, 2> draws;
    int count = 0;
};

// `near_mesh` is the MeshFilter's; `reach` the body's size times the detail scale.
LevelChoice choose_level(const MeshRenderer& renderer, const std::shared_ptr<const Mesh>& near_mesh, float distance,
                         float reach);

}  // namespace fm::app
