// Ray, line and overlap queries against colliders of every kind, with layer masks and triggers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/mesh.hpp"
#include "physics_fixture.hpp"

namespace fm::test {
namespace {

// Checks ray, line and overlap queries against known layouts whose distances, points and normals
// can be worked out by hand. Tables of cases run over a scene of fixed colliders, and the overlap
// results pass through a sorted list of object names, so the order in which the world reports them
// does not matter. Later tests change, move or remove colliders and then query again, either after
// a frame or after sync_transforms, which brings the world up to date with the transforms without
// running one.
std::vector<std::string> names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
}

// Ground at y = 0; a ball on "ants", a trigger zone above it, a crate on "nest" and a ghost on
// "Ignore Raycast".
struct QueryScene : PhysicsFixture {
    // Without rigidbodies nothing here moves, so the distances stay fixed. A ray down the y axis
    // from 20 meets Zone at 14, Ball at 6 and the ground at 0. Crate fills x from 9 to 11 and y
    // from 0 to 2, and Ghost's top is at y = 4.
    QueryScene() {
        flat_ground();
        sphere("Ball", {0, 5, 0}, 1.0f, layers::ants);
        sphere("Zone", {0, 12, 0}, 2.0f, layers::default_layer, true);
        box("Crate", {10, 1, 0}, {2, 2, 2}, identity_rotation, layers::nest);
        sphere("Ghost", {-10, 3, 0}, 1.0f, layers::ignore_raycast);
    }
};

// One ray and what it should meet. The distance and normal are not looked at when no hit is
// expected.
struct RayCase {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float max_distance;
    std::uint32_t mask;
    bool triggers;
    const char* expected;  // "" for no hit
    float distance;
    Vec3 normal;
};

TEST(PhysicsQuery, RaycastFindsTheClosestColliderItsMaskAndDistanceAllow) {
    const Vec3 down{0, -1, 0};
    const Vec3 up{0, 1, 0};
    // Distances follow from the layout: 20 - 6 = 14 to Ball, 20 - 14 = 6 to Zone, 20 - 4 = 16 to
    // Ghost. The ray of length 10 does reach Zone, but that is a trigger and was not asked for, so
    // it must report nothing.
    const RayCase cases[] = {
        {"closest solid below", {0, 20, 0}, down, 100, layers::default_raycast, false, "Ball", 14, up},
        {"direction of any length", {0, 20, 0}, {0, -5, 0}, 100, layers::default_raycast, false, "Ball", 14, up},
        {"triggers when asked", {0, 20, 0}, down, 100, layers::default_raycast, true, "Zone", 6, up},
        {"masked layer passed through", {0, 20, 0}, down, 100, layers::all & ~layers::bit(layers::ants), false, "Terrain", 20, up},
        {"too short", {0, 20, 0}, down, 10, layers::default_raycast, false, "", 0, up},
        {"mask of another layer", {0, 20, 0}, down, 100, layers::bit(layers::nest), false, "", 0, up},
        {"Ignore Raycast skipped by default", {-10, 20, 0}, down, 100, layers::default_raycast, false, "Terrain", 20, up},
        {"Ignore Raycast hit with every layer", {-10, 20, 0}, down, 100, layers::all, false, "Ghost", 16, up},
        {"side of a box", {0, 1, 0}, {1, 0, 0}, 100, layers::default_raycast, false, "Crate", 9, {-1, 0, 0}},
    };
    // Queries leave the scene unchanged, so the cases can share it.
    QueryScene s;
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        const bool found = s.world.raycast(c.origin, c.direction, c.max_distance, c.mask, &hit, c.triggers);
        // Ends the test on a mismatch, because the checks below follow the pointers in the hit.
        ASSERT_EQ(found, *c.expected != '\0');
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), c.expected);
        EXPECT_EQ(&hit.collider->object(), hit.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distance is in world units, not in multiples of the direction: the ray along (0, -5, 0)
        // reports 14, not 2.8.
        EXPECT_NEAR(glm::distance(hit.point, c.origin + normalized(c.direction) * c.distance), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
    }
}

TEST(PhysicsQuery, RaycastAllListsEveryHitNearestFirst) {
    QueryScene s;
    std::vector<std::string> order;
    for (const RaycastHit& h : s.world.raycast_all({0, 20, 0}, {0, -1, 0}, 100, layers::default_raycast, true))
        order.push_back(h.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Zone", "Ball", "Terrain"}));
    EXPECT_EQ(s.world.raycast_all({0, 20, 0}, {0, -1, 0}, 100).size(), 2u);  // no trigger by default
}

TEST(PhysicsQuery, LinecastSeesOnlyWhatLiesBetweenItsEnds) {
    QueryScene s;
    RaycastHit hit;
    ASSERT_TRUE(s.world.linecast({0, 1, 0}, {20, 1, 0}, layers::default_raycast, &hit));
    EXPECT_EQ(hit.object->name(), "Crate");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // The same line reversed meets the far face, at x = 11, with its normal pointing back towards
    // the start.
    ASSERT_TRUE(s.world.linecast({20, 1, 0}, {0, 1, 0}, layers::default_raycast, &hit));
    EXPECT_NEAR(hit.point.x, 11.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
    // Ends half a unit short of the crate's face at x = 9.
    EXPECT_FALSE(s.world.linecast({0, 1, 0}, {8.5f, 1, 0}));
    // With both ends equal there is no direction to normalise, and the answer has to be a plain
    // miss.
    EXPECT_FALSE(s.world.linecast({3, 1, 0}, {3, 1, 0}));  // a point
}

struct OverlapCase {
    const char* label;
    Vec3 center;
    Vec3 half_extents;
    Quat rotation;
    std::uint32_t mask;
    bool triggers;
    // In alphabetical order, since it is compared with the sorted output of names.
    std::vector<std::string> expected;
};

TEST(PhysicsQuery, OverlapBoxFindsWhatTouchesItsVolume) {
    // The half extents of 6 around y = 5 reach from -1 to 11, which takes in the ground and the
    // bottom of Zone at 10. The long box spans x from -4 to 12 but y only from 1.1 to 1.9, so it
    // meets Crate and clears both Ball and ground; turned by 90 degrees its length lies along z
    // and it misses. The last box lies wholly inside Crate, so a solid counts by its volume and
    // not just by its surface.
    const OverlapCase cases[] = {
        {"around the ball", {0, 5, 0}, {3, 3, 3}, identity_rotation, layers::default_raycast, false, {"Ball"}},
        {"tall: ground too, no trigger", {0, 5, 0}, {3, 6, 3}, identity_rotation, layers::default_raycast, false, {"Ball", "Terrain"}},
        {"tall with triggers", {0, 5, 0}, {3, 6, 3}, identity_rotation, layers::default_raycast, true, {"Ball", "Terrain", "Zone"}},
        {"tall, ants only", {0, 5, 0}, {3, 6, 3}, identity_rotation, layers::bit(layers::ants), true, {"Ball"}},
        {"long along x reaches the crate", {4, 1.5f, 0}, {8, 0.4f, 0.4f}, identity_rotation, layers::default_raycast, false, {"Crate"}},
        {"turned along z misses it", {4, 1.5f, 0}, {8, 0.4f, 0.4f}, angle_axis(90, axis::up), layers::default_raycast, false, {}},
        {"inside the crate", {10, 1, 0}, {0.2f, 0.2f, 0.2f}, identity_rotation, layers::default_raycast, false, {"Crate"}},
    };
    QueryScene s;
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(names(s.world.overlap_box(c.center, c.half_extents, c.rotation, c.mask, c.triggers)), c.expected);
    }
    // The crate's side is at z = 1: a sphere of radius 1 centred at z = 2.5 stays 0.5 short of it,
    // while one at 1.5 reaches in. Both keep 0.5 above the ground.
    EXPECT_EQ(names(s.world.overlap_sphere({10, 1.5f, 2.5f}, 1.0f)), std::vector<std::string>{});
    EXPECT_EQ(names(s.world.overlap_sphere({10, 1.5f, 1.5f}, 1.0f)), std::vector<std::string>{"Crate"});
}

TEST(PhysicsQuery, CollidersOutOfTheWorldAreNotFound) {
    QueryScene s;
    SceneObject& ball = *s.scene.find("Ball");
    const std::size_t all = s.world.collider_count();
    ball.get<Collider>()->set_enabled(false);
    EXPECT_FALSE(s.world.raycast({0, 20, 0}, {0, -1, 0}, 100, layers::bit(layers::ants)));
    // The collider leaves the world as soon as it is disabled, with no frame needed.
    EXPECT_EQ(s.world.collider_count(), all - 1);
    // Enabled again before the object is deactivated, so that the next check depends on the
    // object's active state alone.
    ball.get<Collider>()->set_enabled(true);
    ball.set_active(false);
    EXPECT_TRUE(s.world.overlap_sphere({0, 5, 0}, 2.0f, layers::bit(layers::ants)).empty());
    ball.set_active(true);
    // Exactly one, so coming back does not register the collider twice.
    EXPECT_EQ(s.world.overlap_sphere({0, 5, 0}, 2.0f, layers::bit(layers::ants)).size(), 1u);
    s.scene.destroy(ball);
    s.frames(1);
    EXPECT_FALSE(s.world.raycast({0, 20, 0}, {0, -1, 0}, 100, layers::bit(layers::ants)));
    EXPECT_EQ(s.world.collider_count(), all - 1);
}

TEST(PhysicsQuery, QueriesFollowMovedTurnedAndScaledColliders) {
    QueryScene s;
    Transform& ball = s.scene.find("Ball")->transform();
    RaycastHit hit;
    ball.set_position({20, 5, 0});
    // No frame has run since the move, so this call is what brings the new position into the
    // world.
    s.world.sync_transforms();
    EXPECT_FALSE(s.world.raycast({0, 20, 0}, {0, -1, 0}, 100, layers::bit(layers::ants)));
    ASSERT_TRUE(s.world.raycast({20, 20, 0}, {0, -1, 0}, 100, layers::bit(layers::ants), &hit));
    EXPECT_NEAR(hit.distance, 14.0f, 1e-3f);

    ball.set_local_scale(Vec3{2.0f});  // a sphere takes the largest scale axis
    s.frames(1);
    ASSERT_TRUE(s.world.raycast({20, 20, 0}, {0, -1, 0}, 100, layers::bit(layers::ants), &hit));
    // The radius doubles to 2, which puts the top at y = 7 and the hit at 20 - 7 = 13.
    EXPECT_NEAR(hit.distance, 13.0f, 1e-3f);

    // A box turned and offset by its centre, on a parent that moves.
    SceneObject& parent = s.object("Parent", {0, 0, 30});
    BoxCollider& plank = s.box("Plank", {0, 0, 0}, {4, 1, 1});
    plank.set_center({0, 3, 0});
    // Parented with its local values kept, the plank goes from the origin to the parent's place at
    // z = 30.
    plank.object().transform().set_parent(&parent.transform(), false);
    parent.transform().set_rotation(angle_axis(90, axis::up));  // the plank now runs along z
    s.frames(1);
    // Turned, the plank covers z from 28 to 32 and x from -0.5 to 0.5. This ray at z = 31.5 would
    // miss it unturned, and the one at x = 1.5 below would hit it unturned.
    EXPECT_TRUE(s.world.raycast({0, 20, 31.5f}, {0, -1, 0}, 100, layers::all, &hit));
    EXPECT_EQ(hit.object->name(), "Plank");
    // The centre offset of 3 plus half the height of 1.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_FALSE(s.world.raycast({1.5f, 20, 30}, {0, -1, 0}, 20, layers::all & ~layers::bit(layers::terrain)));
}

// Objects with a solid body and a trigger sense each, as ants have: whatever happens to one of
// them (a collider switched off and on, another object's colliders leaving, a move of layer),
// both its colliders follow it and none stays behind.
struct SharedObjectCase {
    const char* label;
    // Runs after the objects have spent a frame in the world and before the last one moves.
    std::function<void(PhysicsFixture&, SceneObject& first, SceneObject& last)> before_move;
    int layer_after;
};

TEST(PhysicsQuery, CollidersOfOneObjectAllFollowIt) {
    // The frame in between lets the world run without the collider before it returns, so it has to
    // be added anew beside the one that stayed.
    auto switch_off_and_on = [](PhysicsFixture& f, Collider& c) {
        c.set_enabled(false);
        f.frames(1);
        c.set_enabled(true);
    };
    const SharedObjectCase cases[] = {
        {"nothing else", [](PhysicsFixture&, SceneObject&, SceneObject&) {}, layers::ants},
        {"its sense switched off and on",
         [&](PhysicsFixture& f, SceneObject&, SceneObject& last) { switch_off_and_on(f, *last.get<SphereCollider>()); },
         layers::ants},
        {"its body switched off and on",
         [&](PhysicsFixture& f, SceneObject&, SceneObject& last) { switch_off_and_on(f, *last.get<CapsuleCollider>()); },
         layers::ants},
        {"the first object's colliders gone, then its sense switched off and on",
         [&](PhysicsFixture& f, SceneObject& first, SceneObject& last) {
             // The caller's pointer to this object is dead from here on; the test does not use it
             // again after before_move.
             f.scene.destroy(first);
             f.frames(1);
             switch_off_and_on(f, *last.get<SphereCollider>());
         },
         layers::ants},
        {"its layer changed", [](PhysicsFixture&, SceneObject&, SceneObject& last) { last.set_layer(layers::insects); },
         layers::insects},
    };
    for (const SharedObjectCase& c : cases) {
        SCOPED_TRACE(c.label);
        PhysicsFixture f;
        std::vector<SceneObject*> ants;
        for (int i = 0; i < 3; ++i) {
            // The ants stand 10 apart with senses of radius 2, so a small probe at one of them
            // cannot touch another's colliders.
            SceneObject& ant = f.object("Ant", {10.0f * static_cast<float>(i), 1, 0}, layers::ants);
            ant.add<CapsuleCollider>();
            ant.add<SphereCollider>().set_trigger(true);
            ant.get<SphereCollider>()->set_radius(2.0f);
            ants.push_back(&ant);
        }
        f.frames(1);
        SceneObject& last = *ants.back();
        c.before_move(f, *ants.front(), last);
        last.transform().set_position({20, 1, 30});
        f.world.sync_transforms();
        const std::uint32_t mask = layers::bit(c.layer_after);
        // Asked with every layer and with triggers, so a collider left behind shows up even if it
        // kept its old layer. There is no ground in this scene to be found instead.
        EXPECT_TRUE(f.world.overlap_sphere({20, 1, 0}, 0.5f, layers::all, true).empty());
        EXPECT_EQ(f.world.overlap_sphere({20, 1, 30}, 0.5f, mask, true).size(), 2u);
        EXPECT_EQ(f.world.overlap_sphere({20, 1, 30}, 0.5f, mask, false).size(), 1u);  // the body alone
        // The middle ant was never touched, and both its colliders must still be where they were.
        EXPECT_EQ(f.world.overlap_sphere({10, 1, 0}, 0.5f, layers::bit(layers::ants), true).size(), 2u);
    }
}

TEST(PhysicsQuery, TerrainColliderLiesWhereTheTerrainIs) {
    // A tilted plane whose lowest and highest samples are not symmetric about zero, away from the
    // origin: Bullet's heightfield is centred on its bounds, which must not show.
    PhysicsFixture f;
    const Vec3 corner{100, -5, 200};
    // Local heights run from 0.6 to 19.8, so their middle is at 10.2 and not at zero. With the
    // corner at y = -5 the surface lies between -4.4 and 14.8 in the world.
    SceneObject& t = f.terrain(corner, 64, 33, [](float x, float z) { return 7.0f + 0.2f * x - 0.1f * z; });
    const Terrain& terrain = *t.get<Terrain>();
    // A plane rising 0.2 along x and falling 0.1 along z has the upward normal (-0.2, 1, 0.1)
    // before normalising.
    const Vec3 expected_normal = normalized(Vec3{-0.2f, 1.0f, 0.1f});
    // Two points lie half a unit inside opposite corners and two in between, so a shift or a
    // swapped axis would show in the height.
    for (const Vec3 p : {Vec3{100.5f, 0, 200.5f}, Vec3{163.5f, 0, 263.5f}, Vec3{131.3f, 0, 217.9f}, Vec3{150, 0, 240}}) {
        SCOPED_TRACE(p.x);
        RaycastHit hit;
        ASSERT_TRUE(f.world.raycast({p.x, 100, p.z}, {0, -1, 0}, 200, layers::default_raycast, &hit));
        EXPECT_EQ(hit.object, &t);
        EXPECT_NEAR(hit.point.y, terrain.sample_height(p), 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, expected_normal), 0.0f, 1e-3f);
    }
    EXPECT_FALSE(f.world.raycast({99, 100, 210}, {0, -1, 0}, 200));  // beside it
}

TEST(PhysicsQuery, MeshColliderTakesItsFilterMeshScaledOnceTheMeshIsThere) {
    PhysicsFixture f;
    SceneObject& ramp = f.object("Ramp", {0, 0, 0});
    ramp.transform().set_local_scale({2, 2, 2});
    auto& filter = ramp.add<MeshFilter>();
    ramp.add<MeshCollider>();  // before the mesh: it joins the world when the mesh is given
    // The ray passes over the place the ramp will cover, so it misses only because there is no
    // mesh yet.
    EXPECT_FALSE(f.world.raycast({0.5f, 10, 0.5f}, {0, -1, 0}, 20));

    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}};  // a quad rising along x
    mesh->indices = {0, 1, 2, 0, 2, 3};
    filter.mesh = mesh;
    // The collider picks up the filter's new mesh within this frame.
    f.frames(1);
    RaycastHit hit;
    ASSERT_TRUE(f.world.raycast({1.0f, 10, 1.0f}, {0, -1, 0}, 20, layers::default_raycast, &hit));
    EXPECT_EQ(hit.object, &ramp);
    // World x = 1 is local 0.5, where the quad is 0.5 high; the scale of 2 makes that 1.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // Scaled, the quad ends at x = 2.
    EXPECT_FALSE(f.world.raycast({2.5f, 10, 1.0f}, {0, -1, 0}, 20));  // past its scaled edge
}

}  // namespace
}  // namespace fm::test
