/*
 * Checks the nest a game starts with by its geometry: floor, wall and ceiling meshes become
 * world-space triangles that are probed with line segments. segment_hit tests one triangle, while
 * blocked and top_surface ask it of a whole list. The StartingNest fixture builds the nest for
 * each test and pools the surfaces of its pieces, and the tests then look at tags, docks, marked
 * points and walkable routes. NestUnderTerrain adds a generated terrain per seed and compares its
 * heights with the roofs and with the open cutting at the entrance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/nest/nest_site.hpp"
#include "content/nest/starting_nest.hpp"
#include "content/terrain_generator.hpp"
#include "engine/fixture.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"

namespace fm::content {
namespace {

struct Triangle {
    Vec3 a, b, c;
};

// Where along p -> q (0..1) the segment crosses the triangle, from either side.
std::optional<float> segment_hit(const Triangle& t, const Vec3& p, const Vec3& q) {
    // The Möller-Trumbore method: solves p + along * d = a + u * e1 + v * e2 for the three
    // unknowns with cross and dot products, without working out the triangle's plane first.
    Vec3 d = q - p, e1 = t.b - t.a, e2 = t.c - t.a;
    Vec3 h = glm::cross(d, e2);
    float det = glm::dot(e1, h);
    // Near zero the segment runs parallel to the triangle, or the triangle has no area. A vertical
    // probe therefore never hits an exactly vertical wall. The sign of det is kept for the
    // divisions below, which is what lets both faces count.
    if (std::abs(det) < 1e-9f) return std::nullopt;
    Vec3 s = p - t.a;
    float u = glm::dot(s, h) / det;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    Vec3 k = glm::cross(s, e1);
    float v = glm::dot(d, k) / det;
    // Both limits are needed: u = 0.7 and v = 0.4 are each in range, but their sum of 1.1 lies
    // past the edge from b to c.
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    float along = glm::dot(e2, k) / det;
    if (along < 0.0f || along > 1.0f) return std::nullopt;
    return along;
}

// The triangles of a piece's surface child ("Floor", "Walls", "Ceiling") in world space.
std::vector<Triangle> world_triangles(const SceneObject& piece, const char* surface) {
    std::vector<Triangle> out;
    const Transform* part = piece.transform().find(surface);
    // A missing surface gives an empty list, so later probes find nothing there instead of failing
    // at this point.
    if (!part) return out;
    const Mesh& m = *part->object().get<MeshFilter>()->mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        out.push_back({part->transform_point(m.vertices[m.indices[i]]), part->transform_point(m.vertices[m.indices[i + 1]]),
                       part->transform_point(m.vertices[m.indices[i + 2]])});
    return out;
}

// Touching counts as blocked, because segment_hit accepts both ends of the segment and the
// triangle's edges. An empty list blocks nothing.
bool blocked(const std::vector<Triangle>& tris, const Vec3& p, const Vec3& q) {
    return std::any_of(tris.begin(), tris.end(), [&](const Triangle& t) { return segment_hit(t, p, q).has_value(); });
}

// Highest surface crossed by the vertical segment from y_top down to y_bottom at (x, z).
std::optional<float> top_surface(const std::vector<Triangle>& tris, float x, float z, float y_top, float y_bottom) {
    std::optional<float> best;
    for (const Triangle& t : tris)
        if (auto hit = segment_hit(t, {x, y_top, z}, {x, y_bottom, z})) {
            // Turns the fraction along the segment back into a height: from 140 down to 110, a hit
            // at 0.25 lies at 140 - 30 * 0.25 = 132.5.
            float y = y_top + (y_bottom - y_top) * *hit;
            if (!best || y > *best) best = y;
        }
    return best;
}

// Largest height change, in world units, accepted between two samples of a walk. It also bounds
// how far the ground may differ from the cutting's wall tops and from the floor at the mouth.
constexpr float step_limit = 0.5f;

struct StartingNest : testing::Test {
    test::EngineFixture f;
    // Built in f.scene, so it has to be declared after f. The constructor body then fills the
    // triangle lists from it.
    NestLayout layout = build_starting_nest(f.scene);
    std::vector<Triangle> floors, walls, ceilings, blockers;

    StartingNest() {
        for (const auto& piece : layout.pieces) {
            auto add = [&](std::vector<Triangle>& to, const char* surface) {
                auto tris = world_triangles(*piece, surface);
                to.insert(to.end(), tris.begin(), tris.end());
            };
            add(floors, "Floor");
            add(walls, "Walls");
            add(ceilings, "Ceiling");
        }
        // What may not cross an ant's way. Floors are left out, as the walk follows them and
        // checks their steps separately.
        blockers = walls;
        blockers.insert(blockers.end(), ceilings.begin(), ceilings.end());
    }

    // Indices follow the order of layout.pieces: entrance, home, food, larva, as the names test
    // below expects. There is no range check.
    SceneObject& piece(int i) { return *layout.pieces[static_cast<std::size_t>(i)]; }
    std::vector<SceneObject*> pos_points(int i) {
        std::vector<SceneObject*> out;
        for (Transform* c : piece(i).transform().children())
            if (c->object().compare_tag("pos_point")) out.push_back(&c->object());
        return out;
    }
    // Floor of piece i just below a point, if it is within `depth`.
    std::optional<float> own_floor_below(int i, const Vec3& p, float depth) {
        // Starts 0.01 above the point so that one lying exactly on the floor still finds it. Only
        // this piece's floor is searched, so a neighbour's floor cannot stand in for a missing
        // one.
        return top_surface(world_triangles(piece(i), "Floor"), p.x, p.z, p.y + 0.01f, p.y - depth);
    }
};

TEST_F(StartingNest, PiecesCarryTheNamesTagsAndLayersTheBuildingCodeFinds) {
    const char* names[] = {"Tunnel_Entrance", "Chamber_Home", "Chamber_Food", "Chamber_Larva"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& p = piece(i);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(p.name(), names[i]);
        EXPECT_EQ(p.layer(), layers::nest);
        EXPECT_EQ(p.transform().parent(), nullptr);
        for (const char* surface : {"Floor", "Walls", "Ceiling"}) {
            Transform* s = p.transform().find(surface);
            ASSERT_NE(s, nullptr) << surface;
            EXPECT_EQ(s->object().tag(), "environment");
            // The nest view looks and picks through the ceilings.
            EXPECT_EQ(s->object().layer(), std::string(surface) == "Ceiling" ? layers::nest_roof : layers::nest);
            ASSERT_NE(s->object().get<MeshFilter>(), nullptr);
            EXPECT_GT(s->object().get<MeshFilter>()->mesh->triangle_count(), 0u);
        }
        EXPECT_GE(pos_points(i).size(), 3u);
        int docks_in = 0;
        for (Transform* c : p.transform().children()) docks_in += c->object().name() == "Dock_in";
        EXPECT_EQ(docks_in, 1);
        // Docks face out of their piece, as placing a piece at a build point assumes.
        for (const char* dock : {"Dock_in", "Dock_out_1"})
            if (Transform* d = p.transform().find(dock)) {
                // A positive product means that the dock's forward points away from the piece's
                // origin, on the side where the dock sits.
                EXPECT_GT(glm::dot(d->forward(), d->position() - p.transform().position()), 0.0f) << dock;
                EXPECT_NEAR(d->forward().y, 0.0f, 1e-5f) << dock;
            }
        // The food chamber alone has an open end; on the other three pieces a Dock_out_1 would be
        // an error.
        EXPECT_EQ(p.transform().find("Dock_out_1") != nullptr, i == food_piece);
    }
    Transform* starter = piece(food_piece).transform().find("Dock_out_1/Build_Starter");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(layout.build_starter.get(), &starter->object());
    EXPECT_EQ(starter->object().tag(), "builder");
    EXPECT_EQ(starter->object().layer(), layers::builder);
}

// The build point's connection watch looks down from 6 units beyond it: finding a floor there
// would use the open end up before anything was built.
TEST_F(StartingNest, NothingLiesBeyondTheOpenEnd) {
    const Transform& starter = layout.build_starter->transform();
    Vec3 probe = starter.position() + starter.forward() * 6.0f;
    EXPECT_FALSE(blocked(floors, probe, probe + Vec3{0, -15, 0}));
    EXPECT_FALSE(blocked(walls, probe, probe + Vec3{0, -15, 0}));
}

TEST_F(StartingNest, HomeChamberFloorHoldsTheGatheringPoint) {
    const Vec3 gathering{468.92f, 121.207f, -11.495f};
    // Lifting the point by 1 and searching 2 down covers about one unit on either side of it, so a
    // floor slightly above the gathering point is found too.
    auto floor = own_floor_below(home_piece, gathering + Vec3{0, 1, 0}, 2.0f);
    ASSERT_TRUE(floor);
    EXPECT_NEAR(*floor, gathering.y, 1.0f);
}

TEST_F(StartingNest, PosPointsAndStorePointsLieOnTheFloorsOfTheirPieces) {
    for (int i = 0; i < 4; ++i)
        for (SceneObject* p : pos_points(i)) {
            auto floor = own_floor_below(i, p->transform().position(), 1.0f);
            ASSERT_TRUE(floor) << piece(i).name();
            // These points hover 0.3 above their floor, unlike the store points below, which have
            // to lie on it.
            EXPECT_NEAR(p->transform().position().y - *floor, 0.3f, 0.05f) << piece(i).name();
        }
    struct Store {
        const char* name;
        Vec3 at;
        int piece;
    };
    for (const Store& s : {Store{"nest", layout.nest, home_piece}, Store{"food", layout.food_chamber, food_piece},
                           Store{"protein", layout.protein_chamber, food_piece},
                           Store{"larva", layout.larva_chamber, larva_piece}, Store{"pupa", layout.pupa_chamber, larva_piece},
                           Store{"entrance", layout.nest_entrance, entrance_piece}}) {
        // The search runs from about 0.1 above the store point to 0.2 below it.
        auto floor = own_floor_below(s.piece, s.at + Vec3{0, 0.1f, 0}, 0.3f);
        ASSERT_TRUE(floor) << s.name;
        EXPECT_NEAR(*floor, s.at.y, 0.05f) << s.name;
    }
    EXPECT_NEAR(layout.nest_entrance.z, nest_site::mouth_z, 0.01f);
    EXPECT_GT(layout.nest_entrance_forward.z, 0.99f);
}

// Navigation is built from the floors: walking from the mouth to every pos_point must find floor
// all the way, with no step over the limit, no wall across the way and headroom for an ant.
TEST_F(StartingNest, EveryPosPointCanBeWalkedToFromTheMouth) {
    // The piece that each one is entered from, by index; -1 ends the chain at the entrance. Food
    // and larva both open off the home chamber.
    const int parent[] = {-1, entrance_piece, home_piece, home_piece};
    auto route_to = [&](int i) {
        std::vector<Vec3> route;
        // Goes from the target piece back to the entrance and inserts at the front, centre before
        // dock, so the route reads outside in. For the food chamber: entrance dock and centre,
        // home dock and centre, food dock and centre.
        for (int p = i; p >= 0; p = parent[p]) {
            route.insert(route.begin(), piece(p).transform().position());
            route.insert(route.begin(), piece(p).transform().find("Dock_in")->position());
        }
        return route;
    };
    for (int i = 0; i < 4; ++i)
        for (SceneObject* point : pos_points(i)) {
            std::vector<Vec3> route = route_to(i);
            route.push_back(point->transform().position());
            SCOPED_TRACE(piece(i).name());
            // The walk begins at ground level over the entrance's dock, so the first sample also
            // tests the step from ground_height down or up to the floor.
            Vec3 at{route[0].x, nest_site::ground_height, route[0].z};
            for (std::size_t leg = 1; leg < route.size(); ++leg) {
                Vec3 from = at, to = route[leg];
                float length = glm::length(Vec2{to.x - from.x, to.z - from.z});
                // Samples lie at most 0.5 apart: a leg of 1.2 gives ceil(2.4) = 3 steps of 0.4.
                // The minimum of 1 keeps a leg without horizontal length from dividing by zero.
                int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5f)));
                for (int k = 1; k <= steps; ++k) {
                    float t = static_cast<float>(k) / static_cast<float>(steps);
                    float x = from.x + (to.x - from.x) * t, z = from.z + (to.z - from.z) * t;
                    // Height comes from the floor, not from the route's points. The search stays
                    // within 1 unit of the last height, and the pooled floors let the walk pass
                    // from one piece to the next.
                    auto y = top_surface(floors, x, z, at.y + 1.0f, at.y - 1.0f);
                    ASSERT_TRUE(y) << "no floor at " << x << ", " << z;
                    ASSERT_LE(std::abs(*y - at.y), step_limit) << "step at " << x << ", " << z;
                    Vec3 next{x, *y, z};
                    // Probes half a unit above the floor between the two samples, so a thin wall
                    // standing between them is noticed.
                    ASSERT_FALSE(blocked(blockers, at + Vec3{0, 0.5f, 0}, next + Vec3{0, 0.5f, 0}))
                        << "wall across the way at " << x << ", " << z;
                    // Starts 0.05 up so that a wall's edge at floor level does not count as an
                    // obstacle overhead.
                    ASSERT_FALSE(blocked(blockers, next + Vec3{0, 0.05f, 0}, next + Vec3{0, 2.0f, 0}))
                        << "no headroom at " << x << ", " << z;
                    at = next;
                }
            }
        }
}

// The nest lies below the ground around it; inside the terrain square it is only the open
// cutting of the entrance, which the ground must neither cover nor leave gaps beside.
class NestUnderTerrain : public StartingNest, public testing::WithParamInterface<std::uint64_t> {
protected:
    TerrainData terrain = generate_terrain(GetParam());
};

TEST_P(NestUnderTerrain, NestIsUndergroundAndTheCuttingMeetsTheGround) {
    // Becomes the lowest terrain height around the entrance, with the strip of the cutting left
    // out because the ground there has to lie lower. The huge start value gives way to the first
    // sample.
    float ground = 1e9f;
    for (float x = 440.0f; x <= 520.0f; x += 2.0f)
        for (float z = 0.0f; z <= 40.0f; z += 2.0f)
            if (std::abs(x - nest_site::entrance_x) > nest_site::cutting_half_width)
                ground = std::min(ground, terrain.height(x, z));
    EXPECT_GE(ground, 130.0f);
    for (const Triangle& t : ceilings)
        for (const Vec3& v : {t.a, t.b, t.c}) {
            // Checking corners is enough, as a flat triangle has no point higher than its highest
            // corner.
            EXPECT_LT(v.y, ground - 2.0f);
            EXPECT_LE(v.z, nest_site::portal_z + 1e-3f) << "a roof under the terrain would seal the way in";
        }

    for (float z = nest_site::portal_z + 0.25f; z < nest_site::mouth_z; z += 0.5f) {
        for (float dx = -2.75f; dx <= 2.75f; dx += 0.5f) {
            float x = nest_site::entrance_x + dx;
            auto floor = top_surface(floors, x, z, 140.0f, 110.0f);
            ASSERT_TRUE(floor);
            EXPECT_LE(terrain.height(x, z), *floor + 1e-3f) << "ground over the cutting at " << x << ", " << z;
        }
        for (float side : {-1.0f, 1.0f}) {
            float x = nest_site::entrance_x + side * (nest_site::cutting_half_width + 0.05f);
            // The terrain is sampled 0.05 outside the cutting's edge, and the wall 0.1 further in,
            // which is 0.05 inside it. The two checks below keep the ground between the wall's top
            // and step_limit under it.
            auto wall_top = top_surface(walls, x - side * 0.1f, z, 140.0f, 110.0f);
            ASSERT_TRUE(wall_top);
            float h = terrain.height(x, z);
            EXPECT_LE(h, *wall_top) << "ground above the cutting's wall at " << x << ", " << z;
            EXPECT_GE(h, *wall_top - step_limit) << "gap beside the cutting at " << x << ", " << z;
            // The walls slope down to the floor: the ground's own slope into the cutting must
            // stay under them everywhere.
            for (float off = nest_site::tunnel_width * 0.5f + 0.05f; off < nest_site::cutting_half_width; off += 0.1f) {
                float wx = nest_site::entrance_x + side * off;
                auto top = top_surface(walls, wx, z, 140.0f, 110.0f);
                ASSERT_TRUE(top) << "no wall at " << wx << ", " << z;
                EXPECT_GE(*top, terrain.height(wx, z)) << "ground through the cutting's wall at " << wx << ", " << z;
            }
        }
    }

    // Ants step from the ground onto the floor at the mouth, and the ground there is gentle.
    auto mouth_floor = top_surface(floors, nest_site::entrance_x, nest_site::mouth_z - 0.01f, 140.0f, 110.0f);
    ASSERT_TRUE(mouth_floor);
    for (float z = nest_site::mouth_z; z <= nest_site::mouth_z + 12.0f; z += 1.0f)
        EXPECT_NEAR(terrain.height(nest_site::entrance_x, z), *mouth_floor, step_limit) << z;
}

INSTANTIATE_TEST_SUITE_P(Seeds, NestUnderTerrain, testing::Values(1u, 7u));

}  // namespace
}  // namespace fm::content
