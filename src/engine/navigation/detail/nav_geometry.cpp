/*
 * Turns the scene's terrain and source meshes into world-space triangles and serves them tile by
 * tile. gather() comes first and does the reading of the scene: it picks the sources, applies
 * their transforms, bins each accepted triangle by tile and folds the input into a digest. tiles()
 * and tile_input() are const and work from that copy alone. Terrain triangles are not stored;
 * tile_input() cuts them from the shared height samples on demand, leaving out cells that an
 * opening covers.
 */
#include "engine/navigation/detail/nav_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/mesh.hpp"
#include "engine/navigation/detail/digest.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/navigation/nav_source.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::nav {
namespace {

// A source counts while every link on its object and above it is enabled.
bool linked_in(const NavSource& source) {
    for (const Transform* t = &source.transform(); t; t = t->parent())
        for (const NavLink* link : t->object().get_all<NavLink>())
            if (!link->enabled()) return false;
    return true;
}

// Transforms all eight corners of the local box, since under rotation any of them may become an
// extreme. Each bit of `i` picks the low or high side of one axis: i = 5 (binary 101) gives hi.x,
// lo.y, hi.z. The result encloses the mesh but can be larger than its tightest box.
Bounds world_bounds(const Mesh& mesh, const Mat4& to_world) {
    Bounds b;
    const Vec3 lo = mesh.bounds_min(), hi = mesh.bounds_max();
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        b.add(Vec3(to_world * Vec4(corner, 1.0f)));
    }
    return b;
}

// Filters without a mesh are passed over, so the first one that has a mesh wins; null means the
// object has none.
const MeshFilter* mesh_of(const SceneObject& object) {
    for (const auto& c : object.components())
        if (const auto* filter = dynamic_cast<const MeshFilter*>(c.get()); filter && filter->mesh) return filter;
    return nullptr;
}

}  // namespace

NavGeometry NavGeometry::gather(const Scene& scene, const TileGrid& grid, const Bounds* region) {
    NavGeometry g;
    g.grid_ = grid;
    Digest digest;
    if (const Terrain* terrain = Terrain::find(scene); terrain && terrain->data) {
        g.terrain_ = terrain->data;
        g.terrain_origin_ = terrain->position();
        // A region is read for tile rebuilds, which need no cache key: skip the million samples.
        if (!region) digest.add_value(terrain->data->fingerprint());
        digest.add_value(g.terrain_origin_);
    }

    // Each source is hashed on its own and the hashes are sorted before they enter the main
    // digest. That makes the key independent of the order in which the scene lists its sources,
    // while the triangle order within one mesh still counts.
    std::vector<std::uint64_t> source_digests;
    for (const NavSource* source : scene.find_components<NavSource>()) {
        if (!source->enabled() || !linked_in(*source)) continue;
        const MeshFilter* filter = mesh_of(source->object());
        if (!filter) continue;
        const Mesh& mesh = *filter->mesh;
        const Mat4 to_world = source->transform().local_to_world();
        if (region && !world_bounds(mesh, to_world).overlaps_xz(Vec2{region->min.x, region->min.z},
                                                                Vec2{region->max.x, region->max.z}))
            continue;
        // A mirroring transform turns clockwise faces anticlockwise: swap two corners back.
        const bool mirrored = glm::determinant(glm::mat3(to_world)) < 0.0f;
        Digest d;
        // The marker text goes into the digest so that switching this flag changes the key even
        // though the triangles stay the same. The opening is the mesh's whole world box, not its
        // outline.
        if (source->opens_terrain) {
            g.openings_.push_back(world_bounds(mesh, to_world));
            d.add("opens the terrain");
        }
        // The bound stops before an incomplete last triple: with 8 indices only i = 0 and i = 3
        // run.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
            if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) continue;
            const Vec3 a = Vec3(to_world * Vec4(mesh.vertices[ia], 1.0f));
            Vec3 b = Vec3(to_world * Vec4(mesh.vertices[ib], 1.0f));
            Vec3 c = Vec3(to_world * Vec4(mesh.vertices[ic], 1.0f));
            if (mirrored) std::swap(b, c);
            // A rejected triangle stays out of the digest as well, so the key describes only
            // triangles that can reach the build.
            if (!g.add_mesh_triangle(a, b, c)) continue;
            d.add_value(a);
            d.add_value(b);
            d.add_value(c);
        }
        source_digests.push_back(d.value());
    }
    std::sort(source_digests.begin(), source_digests.end());
    for (std::uint64_t d : source_digests) digest.add_value(d);
    g.digest_ = digest.value();
    return g;
}

bool NavGeometry::add_mesh_triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    // A broken vertex (not a number, or thousands of tiles away) would stall the build.
    auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    Bounds tb;
    tb.add(a);
    tb.add(b);
    tb.add(c);
    const Vec3 size = tb.max - tb.min;
    // Sixteen tiles along x or z is the most a triangle may span: with tiles of 10 units, anything
    // wider than 160 is skipped. Height has no limit, because tiles divide only x and z.
    // Finiteness is tested separately, since comparisons with a NaN are false and the size tests
    // alone would let it through.
    const float limit = 16.0f * grid_.tile_size();
    if (!finite(a) || !finite(b) || !finite(c) || size.x > limit || size.z > limit) {
        ++skipped_;
        return false;
    }
    // This is a triangle number, not a vertex number: with 9 vertices stored the new triangle is
    // 3, and its corners are vertices 9 to 11.
    const auto index = static_cast<std::uint32_t>(mesh_vertices_.size() / 3);
    mesh_vertices_.insert(mesh_vertices_.end(), {a, b, c});
    // A triangle that touches several build areas is listed in each of those bins, so neighbouring
    // tiles both see it.
    for (TileCoord t : grid_.tiles_touching(tb, true)) bins_[t.key()].push_back(index);
    return true;
}

std::vector<TileCoord> NavGeometry::tiles() const {
    std::vector<TileCoord> out;
    // Terrain and triangles can name the same tile many times; the set lets it into the list once.
    std::unordered_set<std::uint64_t> seen;
    auto take = [&](TileCoord t) {
        if (seen.insert(t.key()).second) out.push_back(t);
    };
    if (terrain_) {
        const float size = terrain_->size_xz();
        Bounds tb;
        tb.add(terrain_origin_);
        tb.add(terrain_origin_ + Vec3{size, 0.0f, size});
        for (TileCoord t : grid_.tiles_touching(tb, false)) take(t);
    }
    for (std::size_t i = 0; i + 2 < mesh_vertices_.size(); i += 3) {
        Bounds tb;
        tb.add(mesh_vertices_[i]);
        tb.add(mesh_vertices_[i + 1]);
        tb.add(mesh_vertices_[i + 2]);
        for (TileCoord t : grid_.tiles_touching(tb, false)) take(t);
    }
    // Sorting by z and then x makes the result independent of the order in which tiles were met:
    // (5, 0) comes before (0, 1).
    std::sort(out.begin(), out.end(), [](TileCoord a, TileCoord b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });
    return out;
}

TriangleSoup NavGeometry::tile_input(TileCoord tile) const {
    TriangleSoup soup;
    const Vec2 lo = grid_.build_min(tile), hi = grid_.build_max(tile);
    bool any = false;
    // The first height replaces the zero defaults instead of being compared with them; otherwise
    // ground lying entirely at y = 50 would report a range from 0 to 50.
    auto note_y = [&](float y) {
        soup.min_y = any ? std::min(soup.min_y, y) : y;
        soup.max_y = any ? std::max(soup.max_y, y) : y;
        any = true;
    };

    if (terrain_) {
        const TerrainData& t = *terrain_;
        const int last = t.resolution() - 1;
        // The range is rounded outwards so that cells only partly inside the build area are
        // included. With cells of 2 units and the origin at 0, an area from 5 to 9 takes samples 2
        // to 5, which cover 4 to 10. Clamping keeps the indices on the terrain.
        auto first_sample = [&](float v, float o) { return std::clamp(static_cast<int>(std::floor((v - o) / t.cell())), 0, last); };
        auto last_sample = [&](float v, float o) { return std::clamp(static_cast<int>(std::ceil((v - o) / t.cell())), 0, last); };
        const int x0 = first_sample(lo.x, terrain_origin_.x), x1 = last_sample(hi.x, terrain_origin_.x);
        const int z0 = first_sample(lo.y, terrain_origin_.z), z1 = last_sample(hi.y, terrain_origin_.z);
        // For a tile wholly beside the terrain both ends clamp to the same sample, which leaves no
        // cell to emit.
        if (x1 > x0 && z1 > z0) {
            const int w = x1 - x0 + 1;
            for (int iz = z0; iz <= z1; ++iz)
                for (int ix = x0; ix <= x1; ++ix) {
                    const float y = terrain_origin_.y + t.at(ix, iz);
                    // Samples are appended row by row into an empty soup, so sample (ix, iz) of
                    // the window becomes vertex iz * w + ix. The triangle indices below carry no
                    // base offset, so the terrain has to go in before the mesh triangles.
                    soup.vertices.insert(soup.vertices.end(), {terrain_origin_.x + static_cast<float>(ix) * t.cell(), y,
                                                               terrain_origin_.z + static_cast<float>(iz) * t.cell()});
                    note_y(y);
                }
            std::vector<Bounds> openings;
            for (const Bounds& o : openings_)
                if (o.overlaps_xz(lo, hi)) openings.push_back(o);
            // The cell's square reaches into an opening (strictly: sharing an edge is not enough).
            auto opened = [&](int ix, int iz) {
                const float cx = terrain_origin_.x + static_cast<float>(ix) * t.cell();
                const float cz = terrain_origin_.z + static_cast<float>(iz) * t.cell();
                for (const Bounds& o : openings)
                    if (cx < o.max.x && cx + t.cell() > o.min.x && cz < o.max.z && cz + t.cell() > o.min.z) return true;
                return false;
            };
            // Two triangles a cell, clockwise seen from above: their normals point up.
            for (int iz = 0; iz < z1 - z0; ++iz)
                for (int ix = 0; ix < x1 - x0; ++ix) {
                    if (!openings.empty() && opened(x0 + ix, z0 + iz)) continue;
                    // `b` is one row further along z, `c` one step along x and `d` diagonally
                    // opposite. With w = 4, ix = 1 and iz = 2 they are a = 9, b = 13, c = 10, d =
                    // 14.
                    const int a = iz * w + ix, b = a + w, c = a + 1, d = b + 1;
                    soup.triangles.insert(soup.triangles.end(), {a, b, c, c, b, d});
                }
        }
    }

    if (auto it = bins_.find(tile.key()); it != bins_.end()) {
        for (std::uint32_t tri : it->second) {
            // Mesh triangles share no vertices: each appends its own three, and `base` is where
            // they start after whatever the soup already holds.
            const int base = static_cast<int>(soup.vertices.size() / 3);
            for (int k = 0; k < 3; ++k) {
                const Vec3& v = mesh_vertices_[static_cast<std::size_t>(tri) * 3 + static_cast<std::size_t>(k)];
                soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
                note_y(v.y);
            }
            soup.triangles.insert(soup.triangles.end(), {base, base + 1, base + 2});
        }
    }
    return soup;
}

// Unlike gather(), this does not consult whether sources or links are enabled. An object that is
// no source adds no box of its own, but its children are still visited.
Bounds piece_bounds(const SceneObject& piece) {
    Bounds b;
    bool is_source = false;
    for (const auto& c : piece.components()) is_source = is_source || dynamic_cast<const NavSource*>(c.get());
    if (const MeshFilter* filter = is_source ? mesh_of(piece) : nullptr)
        b.add(world_bounds(*filter->mesh, piece.transform().local_to_world()));
    for (const Transform* child : piece.transform().children()) b.add(piece_bounds(child->object()));
    return b;
}

}  // namespace fm::nav
