// Rigid bodies: falling and landing, kinematic carrying and release, velocities, frozen rotation,
// the layer matrix, support taken away, copies and removal.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"

namespace fm::test {
namespace {

// Rolling ground, gentle enough that a box rests wherever it lands.
struct HillScene : PhysicsFixture {
    // The 80-unit side with 41 samples gives one sample every 2 units. The lambda gets coordinates
    // local to the corner, so the world origin is sampled at x = 40, z = 40.
    SceneObject& ground = terrain({-40, 0, -40}, 80, 41, [](float x, float z) {
        return 1.5f * std::sin(x * 0.08f) + 1.0f * std::cos(z * 0.1f);
    });
    // Bound from ground, so it must stay declared after it: members initialise in declaration
    // order.
    Terrain& surface = *ground.get<Terrain>();

    // A crate of edge 0.5 rests with its centre 0.25 above the ground, which is the clearance the
    // tests expect. The slope and the contact account for the 0.05 tolerance.
    Rigidbody& crate(const std::string& name, const Vec3& at, float size = 0.5f) {
        BoxCollider& c = box(name, at, Vec3{size});
        return c.object().add<Rigidbody>();
    }
    // Height of the crate's centre above the ground under it.
    float clearance(const Transform& t) const { return t.position().y - surface.sample_height(t.position()); }
};

TEST(PhysicsBody, CarriedBodyFallsAndRestsOnTheTerrainWhenReleased) {
    HillScene s;
    Rigidbody& food = s.crate("Food", {10, 6, 10});
    Collider& food_collider = *food.object().get<Collider>();
    Transform& t = food.transform();
    s.seconds(2);
    // The carrying below only means something for a body that has already landed, so a failure
    // here ends the test.
    ASSERT_NEAR(s.clearance(t), 0.25f, 0.05f);

    // An ant takes it into its mandibles and walks away with it.
    SceneObject& ant = s.object("Ant", {9, 3, 10});
    SceneObject& mandible = s.scene.create("Mandible", &ant);
    mandible.transform().set_local_position({0, 0.5f, 1});
    // While carried, the body must neither fall nor collide: the hierarchy alone decides where it
    // is. With false the parenting keeps the local values, and zeroing the local position then
    // puts the food's centre on the mandible.
    food.set_kinematic(true);
    food.set_use_gravity(false);
    food_collider.set_enabled(false);
    t.set_parent(&mandible.transform(), false);
    t.set_local_position(Vec3{0.0f});
    for (int i = 0; i < 60; ++i) {
        // Over 60 frames the ant goes from x = 9 to -14.6, climbs to y = 5.95 and turns through
        // 177 degrees, so the food has to follow both translation and rotation.
        ant.transform().set_position({9.0f - 0.4f * static_cast<float>(i), 3.0f + 0.05f * static_cast<float>(i), 10});
        ant.transform().set_rotation(angle_axis(3.0f * static_cast<float>(i), axis::up));
        s.frames(1);
        // Checked after each frame, since a simulation step that wrote the body's old pose back
        // would pull the food off its parent.
        ASSERT_NEAR(glm::distance(t.position(), mandible.transform().position()), 0.0f, 1e-4f);
    }

    // It lets go: the food drops from the mandible, lands and stays.
    t.set_parent(nullptr);
    food_collider.set_enabled(true);
    food.set_kinematic(false);
    food.set_use_gravity(true);
    const Vec3 released = t.position();
    // The mandible was moving 0.4 units a frame along x, and none of that may be left in the body
    // as a throw when it turns dynamic again.
    EXPECT_NEAR(glm::length(food.velocity()), 0.0f, 1e-4f);
    s.seconds(0.1);
    EXPECT_LT(t.position().y, released.y - 0.01f);  // falling
    s.seconds(3);
    EXPECT_NEAR(s.clearance(t), 0.25f, 0.05f);
    EXPECT_NEAR(glm::length(food.velocity()), 0.0f, 0.05f);
    // Sideways speed kept from the carrying would take it further than this from the point of
    // release.
    EXPECT_NEAR(t.position().x, released.x, 0.5f);
    EXPECT_NEAR(t.position().z, released.z, 0.5f);
    s.seconds(2);
    EXPECT_NEAR(s.clearance(t), 0.25f, 0.05f);  // and it stays on top
}

TEST(PhysicsBody, VelocityCanBeReadAndSet) {
    PhysicsFixture f;
    Rigidbody& rb = f.ball("Ball", {0, 10, 0}, 0.5f);
    rb.set_use_gravity(false);
    rb.set_velocity({2, 0, 1});
    f.seconds(1);
    // With gravity off nothing may change the velocity, so one second at (2, 0, 1) leads from (0,
    // 10, 0) to (2, 10, 1).
    EXPECT_NEAR(glm::distance(rb.velocity(), Vec3{2, 0, 1}), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(rb.transform().position(), Vec3{2, 10, 1}), 0.0f, 0.05f);
    rb.set_use_gravity(true);
    f.seconds(0.5);
    // Passing -4 within half a second takes a downward pull of more than 8 units per second
    // squared, so gravity really is back on.
    EXPECT_LT(rb.velocity().y, -4.0f);
}

TEST(PhysicsBody, FrozenRotationKeepsATiltedBoxTiltedOnLanding) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        PhysicsFixture f;
        f.flat_ground();
        // Tilted by 25 degrees, the box lands on an edge. Free to turn, it settles on a face, at
        // least about 25 degrees from where it began; frozen, it has to stay balanced on the edge.
        const Quat tilt = angle_axis(25.0f, axis::forward);
        BoxCollider& c = f.box("Box", {0, 2, 0}, {1, 1, 1}, tilt);
        Rigidbody& rb = c.object().add<Rigidbody>();
        rb.set_freeze_rotation(frozen);
        f.seconds(3);
        const float turned = angle_between(c.transform().rotation(), tilt);
        if (frozen)
            EXPECT_LT(turned, 0.01f);
        else
            EXPECT_GT(turned, 20.0f);  // it tipped over onto a face
    }
}

TEST(PhysicsBody, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    PhysicsFixture f;
    f.flat_ground();
    Rigidbody& ball = f.ball("Ball", {0, 0.5f, 0}, 0.5f);
    BoxCollider& pusher = f.box("Pusher", {-3, 0.5f, 0}, {1, 1, 2});
    Rigidbody& kinematic = pusher.object().add<Rigidbody>();
    kinematic.set_kinematic(true);
    for (int i = 0; i < 120; ++i) {
        // The last pass has i = 119, which gives x = -3 + 5.95 = 2.95. The pusher's front face is
        // then at 3.45, so a ball of radius 0.5 that was pushed all the way has its centre near
        // 3.95.
        pusher.transform().set_position({-3.0f + 0.05f * static_cast<float>(i), 0.5f, 0});
        f.frames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.95f, 1e-4f);  // nothing pushes it back
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 3.4f);
}

TEST(PhysicsBody, LayerMatrixDecidesWhatABodyLandsOn) {
    for (bool collide : {true, false}) {
        SCOPED_TRACE(collide);
        PhysicsFixture f;
        f.flat_ground();
        f.box("Shelf", {0, 3, 0}, {4, 0.5f, 4}, identity_rotation, layers::nest);
        Rigidbody& ball = f.ball("Ball", {0, 6, 0}, 0.5f);
        // The layer changes after the body was added, so the body has to take the new layer for
        // the matrix to apply to it.
        ball.object().set_layer(layers::ants);
        f.world.set_layers_collide(layers::ants, layers::nest, collide);
        // Asked with the layers swapped, because a pair has one setting whichever comes first.
        EXPECT_EQ(f.world.layers_collide(layers::nest, layers::ants), collide);
        f.seconds(3);
        // The shelf's top is at 3 + 0.25 = 3.25, so the ball rests at 3.75 on it, or at 0.5 on the
        // ground after falling through.
        EXPECT_NEAR(ball.transform().position().y, collide ? 3.75f : 0.5f, 0.05f);
    }
}

TEST(PhysicsBody, RestingBodyFallsWhenItsSupportGoes) {
    enum class Away { destroyed, disabled, moved };
    for (Away away : {Away::destroyed, Away::disabled, Away::moved}) {
        SCOPED_TRACE(static_cast<int>(away));
        PhysicsFixture f;
        f.flat_ground();
        BoxCollider& shelf = f.box("Shelf", {0, 3, 0}, {4, 0.5f, 4});
        Rigidbody& ball = f.ball("Ball", {0, 4, 0}, 0.5f);
        f.seconds(4);
        // Sleep is the condition under test: a sleeping body is not simulated until something
        // wakes it, so each way of losing the shelf has to wake the ball.
        ASSERT_TRUE(ball.is_sleeping());
        if (away == Away::destroyed) f.scene.destroy(shelf.object());
        if (away == Away::disabled) shelf.set_enabled(false);
        if (away == Away::moved) shelf.transform().set_position({20, 3, 0});
        f.seconds(2);
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    }
}

TEST(PhysicsBody, CopiesGetBodiesOfTheirOwn) {
    HillScene s;
    auto above_ground = [&](float x, float z) { return Vec3{x, s.surface.sample_height({x, 0, z}) + 1.0f, z}; };
    Rigidbody& original = s.crate("Crate", above_ground(0, 0));
    // Set before copying, so that the copies have a value to take over.
    original.set_mass(3.0f);
    SceneObject& a = s.scene.instantiate(original.object(), above_ground(5, 5), identity_rotation);
    SceneObject& b = s.scene.instantiate(original.object(), above_ground(-5, 5), identity_rotation);
    // The copies count at once, with no frame run in between.
    EXPECT_EQ(s.world.body_count(), 3u);
    EXPECT_FLOAT_EQ(a.get<Rigidbody>()->mass(), 3.0f);
    // The copies must go on falling and landing without the original, which shows that they share
    // no body with it.
    s.scene.destroy(original.object());
    s.seconds(3);
    EXPECT_EQ(s.world.body_count(), 2u);
    for (SceneObject* o : {&a, &b}) {
        EXPECT_NEAR(s.clearance(o->transform()), 0.25f, 0.05f);
        EXPECT_NEAR(o->transform().position().z, 5.0f, 0.3f);
    }
    EXPECT_NEAR(a.transform().position().x, 5.0f, 0.3f);
    EXPECT_NEAR(b.transform().position().x, -5.0f, 0.3f);
}

TEST(PhysicsBody, RemovingTheBodyLeavesAStaticCollider) {
    PhysicsFixture f;
    Rigidbody& ball = f.ball("Ball", {0, 10, 0}, 0.5f);
    f.seconds(0.5);
    // This destroys the component, not its object, which is why the object is looked up by name
    // from here on.
    f.scene.destroy(ball);
    f.frames(1);
    const float y = f.scene.find("Ball")->transform().position().y;
    f.seconds(1);
    EXPECT_EQ(f.world.body_count(), 0u);
    EXPECT_FLOAT_EQ(f.scene.find("Ball")->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(f.world.raycast({0, 20, 0}, {0, -1, 0}, 30, layers::default_raycast, &hit));
    // The scene has no ground, so only the ball's own collider can stop the ray, and it does so at
    // the top of the ball, one radius above the centre.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace fm::test
