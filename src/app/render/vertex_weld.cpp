/*
 * Rounds place, normal and colour to whole-number keys and looks each key up in a hash map. The
 * first vertex with a key is kept, later ones point to it, and the triangles' indices are then
 * rewritten through that table in their old order.
 */
#include "app/render/vertex_weld.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace fm::app {
namespace {

// Places closer than this (a hundred-thousandth of a unit) are one: a sphere's poles come out of
// sines of pi a rounding error apart. Normals closer than this per axis shade the same.
constexpr float place_step = 1e-5f;
constexpr float normal_step = 1e-4f;

// Rounds to the nearest whole step: 0.00002 at a step of 0.00001 gives 2.
std::int64_t step_of(float v, float step) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) / step));
}

// The clamp keeps the cast in range and the added half rounds: 0.5 becomes 127.5, then 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Key {
    std::array<std::int64_t, 6> steps;
    std::array<std::uint8_t, 4> colour;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        for (std::int64_t s : k.steps) mix(static_cast<std::uint64_t>(s));
        for (std::uint8_t c : k.colour) mix(c);
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

Mesh welded(const Mesh& mesh) {
    Mesh out;
    out.gloss = mesh.gloss;
    out.faces_camera = mesh.faces_camera;
    // Without exactly one per vertex the result has none, and the constant put in the key tells no
    // vertices apart.
    const bool normals = mesh.normals.size() == mesh.vertices.size(),
               colours = mesh.colors.size() == mesh.vertices.size();
    std::unordered_map<Key, std::uint32_t, KeyHash> first;
    first.reserve(mesh.vertices.size());
    std::vector<std::uint32_t> joined(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        const Vec3 n = normals ? mesh.normals[i] : Vec3{0.0f};
        const Color c = colours ? mesh.colors[i] : Color::white();
        const Key key{{step_of(p.x, place_step), step_of(p.y, place_step), step_of(p.z, place_step),
                       step_of(n.x, normal_step), step_of(n.y, normal_step), step_of(n.z, normal_step)},
                      {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}};
        // The size before the push is the new vertex's index; a known key keeps its earlier one.
        const auto [at, fresh] = first.try_emplace(key, static_cast<std::uint32_t>(out.vertices.size()));
        if (fresh) {
            out.vertices.push_back(p);
            if (normals) out.normals.push_back(n);
            if (colours) out.colors.push_back(c);
        }
        joined[i] = at->second;
    }
    out.indices.reserve(mesh.indices.size());
    // An index past the vertices passes through unchanged instead of reading outside the table.
    for (std::uint32_t i : mesh.indices) out.indices.push_back(i < joined.size() ? joined[i] : i);
    return out;
}

}  // namespace fm::app
