#pragma once
// Collects flat-shaded faces into a mesh: every face has vertices of its own, so its normal and
// colour stay sharp (the low-poly look of the nest).

#include <array>
#include <functional>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace fm::content {

class MeshBuilder {
public:
    explicit MeshBuilder(Color colour) : colour_(colour) {}

    // A planar quad whose corners run clockwise seen from its front.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // A closed block with six planar faces: bottom[i] and top[i] are joined by an edge, and both
    // rings run clockwise seen from above. Sheared boxes (sloped tunnel slabs) are blocks too.
    void block(const std::array<Vec3, 4>& bottom, const std::array<Vec3, 4>& top);
    // An axis-aligned box slab.
    void box(const Vec3& min, const Vec3& max);

    // Multiplies the colour of every vertex so far by `light` at its position (world space).
    void shade(const std::function<float(const Vec3&)>& light);

    bool empty() const { return mesh_.vertices.empty(); }
    // The mesh with every vertex given relative to `origin` (the owning object's position).
    Mesh build(const Vec3& origin) const;

private:
    Color colour_;
    Mesh mesh_;
};

}  // namespace fm::content
