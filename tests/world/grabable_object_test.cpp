// Grabbable objects: set-up, and the rescue of objects that have fallen out of the world.

#include <gtest/gtest.h>

#include <optional>

#include "colony/ant_colony.hpp"
#include "engine/fixture.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {
namespace {

// A colony whose store points and queen stand apart, so that each rescue shows where it went.
struct StoreWorld : EngineFixture {
    AntColony& colony = scene.create("Colony").add<AntColony>();
    SceneObject& food = point("Food Chamber", {10.0f, 50.0f, -5.0f});
    SceneObject& protein = point("Protein Chamber", {20.0f, 50.0f, -5.0f});
    SceneObject& larvae = point("Larva Chamber", {30.0f, 50.0f, -5.0f});
    SceneObject& queen = point("Queen", {40.0f, 50.0f, -5.0f});

    // Members are built before this body runs, the colony first, so the four points exist when it
    // takes their addresses.
    StoreWorld() {
        colony.food_chamber = &food;
        colony.protein_chamber = &protein;
        colony.larva_chamber = &larvae;
        colony.ant_queen = &queen;
    }
    SceneObject& point(const char* name, const Vec3& at) {
        SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        return o;
    }
    // A grabbable object of that name at `at`, without gravity so that only the rescue moves it.
    Grabable_Object& fallen(const char* piece_name, const Vec3& at, bool with_colony = true) {
        SceneObject& o = point(piece_name, at);
        o.add<BoxCollider>();
        Rigidbody& body = o.add<Rigidbody>();
        body.set_use_gravity(false);
        // A fall in progress: a velocity of zero after a rescue then means that the rescue stopped
        // the object.
        body.set_velocity({3.0f, -40.0f, 2.0f});
        Grabable_Object& g = o.add<Grabable_Object>();
        g.piece_name = piece_name;
        if (with_colony) g.colony = &colony;
        return g;
    }
};

struct RescueCase {
    const char* piece_name;
    const char* put_near;  // nullptr: destroyed
    float above;
};

TEST(GrabableObject, FallenObjectsGoBackToTheirStoreOrTheQueenOrAreDestroyed) {
    // The name decides: fruit goes one unit above the food chamber and protein one above its own,
    // while larvae and eggs get two units, the egg over the queen. Dirt and twigs have no place to
    // return to.
    const RescueCase cases[] = {
        {"Apple piece", "Food Chamber", 1.0f},   {"Berry", "Food Chamber", 1.0f},
        {"Insect protein", "Protein Chamber", 1.0f}, {"Ant Larva", "Larva Chamber", 2.0f},
        {"Ant Egg", "Queen", 2.0f},              {"Dirt", nullptr, 0.0f},
        {"Twig", nullptr, 0.0f},
    };
    for (const RescueCase& c : cases) {
        SCOPED_TRACE(c.piece_name);
        StoreWorld w;
        Grabable_Object& g = w.fallen(c.piece_name, {300.0f, -150.0f, 500.0f});
        // Goes false when the object is destroyed, while `g` would be left dangling; so it is
        // asked before `g` is used again.
        const Ref<SceneObject> object = &g.object();
        w.frames(3);
        if (!c.put_near) {
            EXPECT_FALSE(object);
            continue;
        }
        ASSERT_TRUE(object);
        // For the apple piece that is (10, 50 + 1, -5).
        const Vec3 expected = w.scene.find(c.put_near)->transform().position() + Vec3{0.0f, c.above, 0.0f};
        const Vec3 p = object->transform().position();
        EXPECT_FLOAT_EQ(p.x, expected.x);
        EXPECT_FLOAT_EQ(p.y, expected.y);
        EXPECT_FLOAT_EQ(p.z, expected.z);
        // With gravity off and the velocity cleared, the object stays where it was put, so the
        // position above can be compared closely after several frames.
        const Vec3 v = g.body->velocity();
        EXPECT_EQ(glm::length(v), 0.0f);
    }
}

// `label` names the one condition that keeps the object where it is; the other two are met.
struct StayCase {
    const char* label;
    Vec3 at;
    bool with_colony;
};

TEST(GrabableObject, OnlyObjectsOfAColonyBelowMinus100AndNotBeyondZ800AreRescued) {
    const StayCase cases[] = {
        {"beyond z = 800", {300.0f, -150.0f, 900.0f}, true},
        {"above y = -100", {300.0f, -99.0f, 500.0f}, true},
        {"without a colony", {300.0f, -150.0f, 500.0f}, false},
    };
    for (const StayCase& c : cases) {
        SCOPED_TRACE(c.label);
        StoreWorld w;
        Grabable_Object& g = w.fallen("Berry", c.at, c.with_colony);
        // Stopped, so that with gravity off the position has to come out exactly as it went in.
        g.body->set_velocity(Vec3{0.0f});
        w.frames(3);
        EXPECT_EQ(g.transform().position(), c.at);
    }
    StoreWorld w;
    Grabable_Object& edge = w.fallen("Berry", {300.0f, -100.0f, 800.0f});
    edge.body->set_velocity(Vec3{0.0f});
    w.frames(3);
    const Vec3 expected = w.food.transform().position() + Vec3{0.0f, 1.0f, 0.0f};
    EXPECT_EQ(edge.transform().position(), expected) << "both limits belong to the fallen side";
}

// With the queen dead an egg has nowhere to go back to; it is not left falling for ever.
TEST(GrabableObject, AFallenEggWithoutAQueenIsDestroyed) {
    StoreWorld w;
    // The colony was given her address during set-up, so the rescue has to notice that she is
    // gone.
    w.scene.destroy(w.queen);
    Grabable_Object& egg = w.fallen("Ant Egg", {300.0f, -150.0f, 500.0f});
    const Ref<SceneObject> object = &egg.object();
    w.frames(3);
    EXPECT_FALSE(object);
}

TEST(GrabableObject, SetUpFindsItsBodyAndItsSolidColliderNotATrigger) {
    StoreWorld w;
    SceneObject& o = w.scene.create("Piece");
    o.set_active(false);
    // Added before the box, so taking the first collider found would pick the wrong one.
    o.add<SphereCollider>().set_trigger(true);
    BoxCollider& solid = o.add<BoxCollider>();
    Rigidbody& body = o.add<Rigidbody>();
    Grabable_Object& g = o.add<Grabable_Object>();
    EXPECT_FALSE(g.body);
    // Switching the object on runs the set-up, which is why `body` was still empty above and the
    // other components could be added first.
    o.set_active(true);
    EXPECT_EQ(g.body.get(), &body);
    EXPECT_EQ(g.col.get(), &solid);
}

}  // namespace
}  // namespace fm::test
