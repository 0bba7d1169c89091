#pragma once
// Triangle meshes shared by drawing, mesh colliders and the navigation mesh build.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace fm {

struct Mesh {
    std::vector<Vec3> vertices;  // in the object's local space
    std::vector<Vec3> normals;   // one per vertex, or empty
    std::vector<Color> colors;   // one per vertex, or empty
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front
    // 0 matte (earth, leaves) to 1 glossy (an ant's shell): a sun highlight and a rim of light
    // that keep the shape of a dark body readable.
    float gloss = 0.0f;
    // Drawn turned about its z axis (its length) to face the camera, flat in its x-z plane: the
    // outline of a body too far away to show its depth, in a handful of triangles.
    bool faces_camera = false;

    std::size_t triangle_count() const { return indices.size() / 3; }
    // Axis-aligned bounds of the vertices (both zero for an empty mesh).
    Vec3 bounds_min() const;
    Vec3 bounds_max() const;
    // Fills `normals` with area-weighted vertex normals.
    void compute_normals();
};

// The mesh of a scene object, in its local space. Copies share the mesh.
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace fm
