/*
 * Cuts the terrain and a ring around it into chunks, builds their ground meshes and grass piece by
 * piece, and draws them with the trees. prepare comes first: it notices new terrain data, rebuilds
 * the chunk list and spends the budget, while the draw calls only use what is built and skip a
 * terrain whose data it has not seen. draw_ground starts the triangle count that draw_plants adds
 * to, so the ground is drawn first. Chunk meshes are in world space; plants are instances of a few
 * shared meshes.
 */
#include "app/render/terrain_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "content/models/plant_models.hpp"
#include "content/outer_ground.hpp"
#include "engine/terrain.hpp"

namespace fm::app {
namespace {

// Grass tufts per square unit at full density.
constexpr float grass_per_unit2 = 0.16f;
// A tree dissolves only this near the camera: when the camera passes through its trunk or crown.
constexpr float near_fade_distance = 9.0f;

// Reads right to left: scale, turn about the vertical, then move. The scale is the same on all
// axes, so the shader can turn normals by the same matrix without skewing them.
Instance plant_instance(const Plant& p, float scale) {
    Mat4 m = glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(angle_axis(p.yaw, axis::up)) * glm::scale(Mat4(1.0f), Vec3{scale});
    return {m, Vec4{p.shade, p.shade, p.shade, 1.0f}};
}

// Adds the triangle wound so that its front faces `outward`.
void add_facing(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    // The skirts need this choice, because opposite borders list their vertices in the same
    // direction while their outsides point opposite ways. Swapping the last two indices turns the
    // triangle over.
    const Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, outward) >= 0.0f)
        m.indices.insert(m.indices.end(), {a, b, c});
    else
        m.indices.insert(m.indices.end(), {a, c, b});
}

}  // namespace

// Uploads to the GPU, so an OpenGL context must be current. These meshes belong to no particular
// terrain and outlive every rebuild_for.
TerrainRenderer::TerrainRenderer() {
    for (int k = 0; k < content::tree_kinds; ++k) {
        tree_meshes_[static_cast<std::size_t>(k)].upload(content::tree_mesh(k));
        billboard_meshes_[static_cast<std::size_t>(k)].upload(content::tree_billboard_mesh(k));
    }
    grass_mesh_.upload(content::grass_tuft_mesh());
}

TerrainRenderer::~TerrainRenderer() = default;

// Drops every chunk with its meshes and grass, then works out new bounds and trees. No ground mesh
// is made here; prepare does that. Null data leaves both lists empty.
void TerrainRenderer::rebuild_for(const Terrain& terrain) {
    chunks_.clear();
    trees_.clear();
    data_ = terrain.data;
    data_key_ = terrain.data.get();
    if (!terrain.data) return;
    const TerrainData& d = *terrain.data;
    // The resolution counts grid points, so there is one cell fewer: 129 points make 128 cells.
    const int cells = d.resolution() - 1;
    const Vec3 origin = terrain.position();
    // Beyond the square the land's own mesh is the ground: chunks there only carry grass.
    const int ring = static_cast<int>(std::ceil(plant_margin / (d.cell() * chunk_cells))) * chunk_cells;
    // The ring is a whole number of chunks, so the starts land exactly on 0 and no chunk straddles
    // the terrain's low edges. With cells of 2 units and chunks of 32 cells, for example, a margin
    // of 256 makes 4 chunks, or 128 cells.
    for (int z0 = -ring; z0 < cells + ring; z0 += chunk_cells)
        for (int x0 = -ring; x0 < cells + ring; x0 += chunk_cells) {
            auto c = std::make_unique<Chunk>();
            c->x0 = x0;
            c->z0 = z0;
            // A chunk that starts inside the terrain stops at its last grid line: with 100 cells
            // and chunks of 32, the one from 96 ends at 100. This keeps the grid reads in range.
            c->x1 = x0 < cells ? std::min(x0 + chunk_cells, cells) : x0 + chunk_cells;
            c->z1 = z0 < cells ? std::min(z0 + chunk_cells, cells) : z0 + chunk_cells;
            c->ground = x0 >= 0 && z0 >= 0 && x0 < cells && z0 < cells;
            float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
            // Both ends are included, because neighbouring chunks share the grid line between
            // them.
            for (int z = z0; z <= c->z1; ++z)
                for (int x = x0; x <= c->x1; ++x) {
                    // The height grid covers only the square, so outside it the height comes from
                    // the drawn land, which takes units instead of grid indices.
                    const float h = c->ground ? d.at(x, z) : content::drawn_land_height(d, static_cast<float>(x) * d.cell(), static_cast<float>(z) * d.cell());
                    lo = std::min(lo, h);
                    hi = std::max(hi, h);
                }
            // Grass and trees stand above the ground: the bounds include them, for culling.
            c->lo = origin + Vec3{static_cast<float>(x0) * d.cell(), lo - 1.0f, static_cast<float>(z0) * d.cell()};
            // Tufts are scaled by at most 2.5 for hashes up to 1, so 4 units of headroom hold
            // them. Trees are scaled up to 45 and are culled one by one in draw_plants by spheres
            // of their own.
            c->hi = origin + Vec3{static_cast<float>(c->x1) * d.cell(), hi + 4.0f, static_cast<float>(c->z1) * d.cell()};
            chunks_.push_back(std::move(c));
        }
    trees_ = scatter_trees(d, origin);
}

float TerrainRenderer::distance_to(const Chunk& c, const Vec3& eye) const {
    // Clamping the eye into the box gives the box's nearest point; inside the box that is the eye
    // itself, so the distance is 0 and the chunk gets full detail.
    const Vec3 nearest = glm::clamp(eye, c.lo, c.hi);
    return glm::length(nearest - eye);
}

int TerrainRenderer::level_for(const Terrain& terrain, const Chunk& c, const Vec3& eye) const {
    // The lower limit keeps a zero or tiny setting from dividing by zero below or coarsening the
    // ground underfoot.
    const float full = std::max(terrain.basemap_distance, 40.0f);
    const float d = distance_to(c, eye);
    if (d < full) return 0;
    // Each doubling of the distance adds a level. With full detail up to 40, a chunk at 60 gets
    // level 1 and one at 100 gets level 2, as log2(2.5) is 1.3; the last level serves everything
    // farther.
    return std::min(levels - 1, 1 + static_cast<int>(std::floor(std::log2(d / full))));
}

// Valid for ground chunks only, since it reads the height grid directly. The terrain's origin goes
// into the vertices, which is why draw_ground needs no matrix per chunk.
Mesh TerrainRenderer::chunk_mesh(const Terrain& terrain, const Chunk& c, int level) const {
    const TerrainData& d = *terrain.data;
    const Vec3 origin = terrain.position();
    // Level 2 takes every fourth grid point. The cap at a chunk's width leaves at least its border
    // lines.
    const int step = std::min(1 << level, chunk_cells);
    // On flat terrain the limit makes the height share 0 instead of 0 divided by 0.
    const float span = std::max(d.max_height() - d.min_height(), 1e-3f);
    const float inv = 1.0f / static_cast<float>(d.resolution() - 1);
    std::vector<int> xs, zs;
    for (int x = c.x0; x < c.x1; x += step) xs.push_back(x);
    // The far border is added on its own, so it is present even when the step does not divide the
    // width: 0 to 10 in steps of 4 gives 0, 4, 8, 10. Neighbours thus end on the same line at any
    // level.
    xs.push_back(c.x1);
    for (int z = c.z0; z < c.z1; z += step) zs.push_back(z);
    zs.push_back(c.z1);

    Mesh m;
    const auto nx = static_cast<std::uint32_t>(xs.size());
    for (int z : zs)
        for (int x : xs) {
            const float h = d.at(x, z);
            const Vec3 p = origin + Vec3{static_cast<float>(x) * d.cell(), h, static_cast<float>(z) * d.cell()};
            const Vec3 n = d.normal(static_cast<float>(x) * inv, static_cast<float>(z) * inv);
            m.vertices.push_back(p);
            m.normals.push_back(n);
            m.colors.push_back(ground_color(p, (h - d.min_height()) / span, n));
        }
    const auto nz = static_cast<std::uint32_t>(zs.size());
    for (std::uint32_t j = 0; j + 1 < nz; ++j)
        for (std::uint32_t i = 0; i + 1 < nx; ++i) {
            // Vertices lie row by row along x. With 3 columns the first cell has a = 0, b = 3, cc
            // = 4 and e = 1, and the triangles 0 3 4 and 0 4 1 both have their front upwards.
            const std::uint32_t a = j * nx + i, b = (j + 1) * nx + i, cc = (j + 1) * nx + i + 1, e = j * nx + i + 1;
            m.indices.insert(m.indices.end(), {a, b, cc, a, cc, e});
        }

    // Skirts: each border hangs a strip down, deeper than any seam a coarser neighbour leaves.
    const float depth = d.cell() * static_cast<float>(step) * 1.5f + 0.5f;
    // Works on indices of the surface's border vertices and only appends, so the borders collected
    // beforehand stay valid from call to call. The depth grows with the step: cells of 2 units at
    // step 4 hang 12.5 units down.
    auto skirt = [&](std::vector<std::uint32_t> edge, const Vec3& outward) {
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (std::uint32_t v : edge) {
            // The lowered copies keep the normal and colour of the border above, so a skirt seen
            // through a seam is shaded like the ground.
            m.vertices.push_back(m.vertices[v] - Vec3{0.0f, depth, 0.0f});
            m.normals.push_back(m.normals[v]);
            m.colors.push_back(m.colors[v]);
        }
        for (std::uint32_t k = 0; k + 1 < edge.size(); ++k) {
            // The copy of edge[k] is first + k, so each stretch of border and its copy form a quad
            // of two triangles.
            add_facing(m, edge[k], edge[k + 1], first + k + 1, outward);
            add_facing(m, edge[k], first + k + 1, first + k, outward);
        }
    };
    // With 5 columns and 3 rows, south is 0 to 4, north 10 to 14, west 0, 5, 10 and east 4, 9, 14;
    // corners belong to two borders.
    std::vector<std::uint32_t> south, north, west, east;
    for (std::uint32_t i = 0; i < nx; ++i) {
        south.push_back(i);
        north.push_back((nz - 1) * nx + i);
    }
    for (std::uint32_t j = 0; j < nz; ++j) {
        west.push_back(j * nx);
        east.push_back(j * nx + nx - 1);
    }
    skirt(south, -axis::forward);
    skirt(north, axis::forward);
    skirt(west, -axis::right);
    skirt(east, axis::right);
    return m;
}

void TerrainRenderer::build_grass(const Terrain& terrain, Chunk& c) {
    const TerrainData& d = *terrain.data;
    const float cell = d.cell();
    const std::vector<Plant> tufts = scatter_grass(d, terrain.position(), static_cast<float>(c.x0) * cell, static_cast<float>(c.z0) * cell,
                                                   static_cast<float>(c.x1) * cell, static_cast<float>(c.z1) * cell, grass_per_unit2);
    c.grass.clear();
    // The CPU copy stays after the upload, as draw_plants takes the number of tufts from it.
    for (const Plant& p : tufts) c.grass.push_back(plant_instance(p, p.height));
    c.grass_buffer.upload(c.grass.data(), c.grass.size(), false);
    // Set even when nothing grows here, so a bare chunk costs the budget once and not on every
    // call.
    c.grass_built = true;
}

float TerrainRenderer::prepare(const Terrain& terrain, const Vec3& eye, float far_clip, int budget) {
    // The address alone is not enough: once the old data is freed, new data may sit at the same
    // address, and the expired weak reference gives that away.
    if (terrain.data.get() != data_key_ || data_.expired()) rebuild_for(terrain);
    if (!terrain.data) return 1.0f;
    // The coarsest level of every chunk first: it is tiny, and any view can fall back on it.
    for (auto& c : chunks_)
        if (c->ground && !c->meshes[levels - 1]) c->meshes[levels - 1].emplace(chunk_mesh(terrain, *c, levels - 1));

    // The coarsest meshes above are not charged to the budget. From here on a chunk in range can
    // need two pieces, its ground at the wanted level and its grass, and each one built costs 1.
    int needed = 0, ready = 0;
    for (auto& c : chunks_) {
        const float d = distance_to(*c, eye);
        if (d > far_clip) continue;
        if (c->ground) {
            const int level = level_for(terrain, *c, eye);
            ++needed;
            if (!c->meshes[static_cast<std::size_t>(level)]) {
                // The loop goes on with an empty budget, so that pieces built earlier still count
                // as ready. This chunk's grass waits until its ground is there.
                if (budget <= 0) continue;
                c->meshes[static_cast<std::size_t>(level)].emplace(chunk_mesh(terrain, *c, level));
                --budget;
            }
            ++ready;
        }
        if (terrain.detail_object_density > 0.0f && d < terrain.detail_object_distance) {
            ++needed;
            if (!c->grass_built) {
                if (budget <= 0) continue;
                build_grass(terrain, *c);
                --budget;
            }
            ++ready;
        }
    }
    // With nothing in range there is nothing to wait for, so the answer is 1 and not 0 divided by
    // 0.
    return needed == 0 ? 1.0f : static_cast<float>(ready) / static_cast<float>(needed);
}

void TerrainRenderer::draw_ground(const Terrain& terrain, const View& view) {
    // Cleared before the early return, so hidden ground leaves no count from the last picture.
    triangles_ = 0;
    if (!terrain.data || terrain.data.get() != data_key_ || !terrain.draw_heightmap) return;
    view.lit->set_mode(0);
    view.lit->set_shrink(0.0f, 0.0f);
    view.lit->set_ground_detail(true);
    // The shader takes its model matrix from instance attributes; the chunks are already in world
    // space, so one setting serves them all.
    set_world_space_instance();
    for (auto& c : chunks_) {
        if (!c->ground) continue;
        if (distance_to(*c, view.eye) > view.far_clip || !view.frustum.sees_box(c->lo, c->hi)) continue;
        // The wanted level, else the nearest coarser one that is ready.
        for (int level = level_for(terrain, *c, view.eye); level < levels; ++level)
            if (const auto& mesh = c->meshes[static_cast<std::size_t>(level)]) {
                // prepare made the coarsest mesh of every ground chunk, so the search ends with
                // something to draw. Stopping at the first hit keeps two levels from overlapping.
                mesh->draw_once();
                triangles_ += mesh->index_count() / 3;
                break;
            }
    }
    // The grain is a uniform of the program and would stay on for whatever it draws next.
    view.lit->set_ground_detail(false);
}

void TerrainRenderer::draw_plants(const Terrain& terrain, const View& view) {
    if (!terrain.data || terrain.data.get() != data_key_) return;
    const float grass_far = std::min(terrain.detail_object_distance, view.far_clip);
    // The tufts were scattered at full density, so a setting above 1 has no more to show.
    const float density = std::clamp(terrain.detail_object_density, 0.0f, 1.0f);
    if (density > 0.0f && grass_far > 0.0f) {
        view.lit->set_mode(0);
        // Tufts shrink over the last 30 %: with a range of 100 they are whole up to 70, half size
        // at 85 and gone at 100, where their chunk may drop out unseen.
        view.lit->set_shrink(grass_far * 0.7f, grass_far, view.eye);
        glDisable(GL_CULL_FACE);  // blades are single triangles seen from both sides
        for (auto& c : chunks_) {
            if (!c->grass_built || c->grass.empty()) continue;
            if (distance_to(*c, view.eye) > grass_far || !view.frustum.sees_box(c->lo, c->hi)) continue;
            // Relies on the shuffle in scatter_grass: of 200 tufts at density 0.4 the first 80 are
            // drawn, and they still spread over the whole chunk.
            const auto count = static_cast<GLsizei>(std::lround(static_cast<float>(c->grass.size()) * density));
            grass_mesh_.draw_instanced(c->grass_buffer.id(), 0, count);
            triangles_ += count * grass_mesh_.index_count() / 3;
        }
        glEnable(GL_CULL_FACE);
    }

    if (!terrain.draw_trees || trees_.empty()) return;
    const float tree_far = std::min(terrain.tree_distance, view.far_clip);
    // One list per kind and mesh type, so that each mesh needs a single instanced call.
    std::array<std::vector<Instance>, content::tree_kinds> near, far;
    for (const Plant& t : trees_) {
        // Measured from the focus, as the shrinking below is, so a tree has shrunk to nothing by
        // the distance at which it is left out.
        if (glm::length(t.position - view.focus) > tree_far) continue;
        // A tree 20 tall gets a sphere centred 10 up with radius 12, a little beyond its foot and
        // top.
        if (!view.frustum.sees_sphere(t.position + Vec3{0.0f, t.height * 0.5f, 0.0f}, t.height * 0.6f)) continue;
        // How much of the screen a tree covers, and so its mesh, goes by its distance from the eye.
        auto& list = glm::length(t.position - view.eye) < terrain.tree_billboard_distance ? near : far;
        list[static_cast<std::size_t>(t.kind)].push_back(plant_instance(t, t.height));
    }
    // All lists go into one buffer, near kinds first, and offsets holds where each starts. Near
    // counts of 5, 0, 2 and far counts of 1, 4, 0 start at 0, 5, 5 and 7, 8, 12.
    scratch_.clear();
    std::array<std::size_t, content::tree_kinds * 2> offsets{};
    for (std::size_t k = 0; k < near.size(); ++k) {
        offsets[k] = scratch_.size();
        scratch_.insert(scratch_.end(), near[k].begin(), near[k].end());
    }
    for (std::size_t k = 0; k < far.size(); ++k) {
        offsets[near.size() + k] = scratch_.size();
        scratch_.insert(scratch_.end(), far[k].begin(), far[k].end());
    }
    if (scratch_.empty()) return;
    tree_stream_.upload(scratch_.data(), scratch_.size());
    // Trees shrink only over the last 8 % of their range: from 184 to 200 if they show up to 200.
    view.lit->set_shrink(tree_far * 0.92f, tree_far, view.focus);
    view.lit->set_near_fade(near_fade_distance);
    view.lit->set_mode(0);
    for (std::size_t k = 0; k < near.size(); ++k) {
        // The offsets count instances while the draw call takes bytes, hence the multiplication.
        tree_meshes_[k].draw_instanced(tree_stream_.id(), offsets[k] * sizeof(Instance), static_cast<GLsizei>(near[k].size()));
        triangles_ += static_cast<int>(near[k].size()) * tree_meshes_[k].index_count() / 3;
    }
    // From here the shader turns each instance towards the camera; it does so only in a program
    // built with BILLBOARDS.
    view.lit->set_mode(1);
    for (std::size_t k = 0; k < far.size(); ++k) {
        billboard_meshes_[k].draw_instanced(tree_stream_.id(), offsets[near.size() + k] * sizeof(Instance),
                                            static_cast<GLsizei>(far[k].size()));
        triangles_ += static_cast<int>(far[k].size()) * billboard_meshes_[k].index_count() / 3;
    }
    // Mode, shrinking and near fade persist in the program, so they are put back before anything
    // else is drawn with it.
    view.lit->set_mode(0);
    view.lit->set_shrink(0.0f, 0.0f);
    view.lit->set_near_fade(0.0f);
}

}  // namespace fm::app
