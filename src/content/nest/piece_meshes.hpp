#pragma once
// The three surfaces of a nest piece, gathered while its parts are laid out in world space.

#include "content/nest/mesh_builder.hpp"

namespace fm::content {

struct PieceMeshes {
    MeshBuilder floor{Color{0.36f, 0.25f, 0.16f, 1.0f}};
    MeshBuilder walls{Color{0.47f, 0.34f, 0.22f, 1.0f}};
    // One-sided, facing down into the piece: seen from inside, and no walkable top for the
    // navigation mesh to find.
    MeshBuilder ceiling{Color{0.30f, 0.21f, 0.14f, 1.0f}};

    void shade(const std::function<float(const Vec3&)>& light) {
        for (MeshBuilder* b : {&floor, &walls, &ceiling}) b->shade(light);
    }
};

}  // namespace fm::content
