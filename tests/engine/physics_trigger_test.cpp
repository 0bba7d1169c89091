// Trigger-enter events: who gets them, how often, and who never does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace fm::test {
namespace {

using Names = std::vector<std::string>;

// A trigger box around the origin, logging what enters it.
struct TriggerScene : PhysicsFixture {
    BoxCollider& zone = box("Zone", {0, 1, 0}, {4, 2, 4}, identity_rotation, layers::default_layer, true);
    TriggerLog& zone_log = zone.object().add<TriggerLog>();

    // Walks an object along x through the zone and out again, one position per frame.
    void pass_through(Transform& t, float from, float to) {
        const int n = 60;
        for (int i = 0; i <= n; ++i) {
            t.set_position({from + (to - from) * static_cast<float>(i) / n, 1, 0});
            frames(1);
        }
    }
};

TEST(PhysicsTrigger, EnterIsSentOncePerOverlapToEveryComponentOfBothObjects) {
    TriggerScene s;
    SphereCollider& probe = s.sphere("Probe", {-8, 1, 0}, 0.5f);
    auto& first = probe.object().add<TriggerLog>();
    auto& second = probe.object().add<TriggerLog>();
    s.pass_through(probe.transform(), -8, 8);
    EXPECT_EQ(s.zone_log.entered, Names{"Probe"});
    EXPECT_EQ(first.entered, Names{"Zone"});
    EXPECT_EQ(second.entered, Names{"Zone"});
    s.pass_through(probe.transform(), 8, -8);  // leaves, then comes back: a new beginning
    EXPECT_EQ(s.zone_log.entered, (Names{"Probe", "Probe"}));
    EXPECT_EQ(first.entered, (Names{"Zone", "Zone"}));
}

struct EntrantCase {
    const char* label;
    std::function<Collider&(TriggerScene&)> make;  // placed at x = -8
    std::size_t events;
};

TEST(PhysicsTrigger, WhatEntersAndWhatNeverDoes) {
    const EntrantCase cases[] = {
        {"static collider moved by hand", [](TriggerScene& s) -> Collider& { return s.sphere("In", {-8, 1, 0}, 0.5f); }, 1},
        {"kinematic body",
         [](TriggerScene& s) -> Collider& {
             Collider& c = s.box("In", {-8, 1, 0}, {1, 1, 1});
             auto& rb = c.object().add<Rigidbody>();
             rb.set_kinematic(true);
             return c;
         },
         1},
        {"another trigger", [](TriggerScene& s) -> Collider& { return s.sphere("In", {-8, 1, 0}, 0.5f, 0, true); }, 1},
        {"capsule", [](TriggerScene& s) -> Collider& { return s.object("In", {-8, 1, 0}).add<CapsuleCollider>(); }, 1},
        {"disabled collider",
         [](TriggerScene& s) -> Collider& {
             Collider& c = s.sphere("In", {-8, 1, 0}, 0.5f);
             c.set_enabled(false);
             return c;
         },
         0},
        {"inactive object",
         [](TriggerScene& s) -> Collider& {
             Collider& c = s.sphere("In", {-8, 1, 0}, 0.5f);
             c.object().set_active(false);
             return c;
         },
         0},
        {"disabled trigger",
         [](TriggerScene& s) -> Collider& {
             s.zone.set_enabled(false);
             return s.sphere("In", {-8, 1, 0}, 0.5f);
         },
         0},
        {"layer that does not meet the zone's",
         [](TriggerScene& s) -> Collider& {
             s.world.set_layers_collide(layers::default_layer, layers::ants, false);
             return s.sphere("In", {-8, 1, 0}, 0.5f, layers::ants);
         },
         0},
    };
    for (const EntrantCase& c : cases) {
        SCOPED_TRACE(c.label);
        TriggerScene s;
        Collider& entrant = c.make(s);
        auto& log = entrant.object().add<TriggerLog>();
        s.pass_through(entrant.transform(), -8, 8);
        EXPECT_EQ(s.zone_log.entered.size(), c.events);
        EXPECT_EQ(log.entered.size(), c.events);
    }
}

TEST(PhysicsTrigger, SwitchingAColliderOnInsideIsABeginningAndOffIsAnEnd) {
    TriggerScene s;
    SphereCollider& probe = s.sphere("Probe", {0, 1, 0}, 0.5f);
    s.frames(3);
    ASSERT_EQ(s.zone_log.entered, Names{"Probe"});
    probe.set_enabled(false);
    s.frames(3);
    EXPECT_EQ(s.zone_log.entered.size(), 1u);
    probe.set_enabled(true);
    s.frames(3);
    EXPECT_EQ(s.zone_log.entered.size(), 2u);
    probe.set_radius(0.8f);  // a new shape, the same overlap
    s.frames(3);
    EXPECT_EQ(s.zone_log.entered.size(), 2u);
}

TEST(PhysicsTrigger, FallingBodyIsReportedAndTheTerrainNever) {
    TriggerScene s;
    s.flat_ground();
    Rigidbody& ball = s.ball("Ball", {0, 10, 0}, 0.5f);
    auto& log = ball.object().add<TriggerLog>();
    // A trigger resting on the ground: the terrain touches it but is no trigger partner.
    SphereCollider& resting = s.sphere("Resting", {20, 0.4f, 20}, 1.0f, 0, true);
    auto& resting_log = resting.object().add<TriggerLog>();
    s.seconds(3);
    EXPECT_EQ(s.zone_log.entered, Names{"Ball"});
    EXPECT_EQ(log.entered, Names{"Zone"});
    EXPECT_TRUE(resting_log.entered.empty());
}

TEST(PhysicsTrigger, AnObjectsOwnChildTriggerDoesNotReportIt) {
    TriggerScene s;
    SphereCollider& body = s.sphere("Body", {20, 1, 0}, 1.0f);
    SphereCollider& sense = s.sphere("Sense", {20, 1, 0}, 2.0f, 0, true);
    sense.object().transform().set_parent(&body.object().transform());
    auto& log = sense.object().add<TriggerLog>();
    s.sphere("Other", {22, 1, 0}, 0.5f);
    s.frames(3);
    EXPECT_EQ(log.entered, Names{"Other"});
}

// Destroys whatever enters; the engine removes it at the end of the frame.
struct Destroyer : Component {
    void on_trigger_enter(Collider& other) override { scene().destroy(other.object()); }
};

TEST(PhysicsTrigger, HandlersMayDestroyWhatEntered) {
    TriggerScene s;
    s.zone.object().add<Destroyer>();
    for (int i = 0; i < 5; ++i) s.sphere("Victim", {0, 1, static_cast<float>(i) * 0.2f}, 0.3f);
    s.frames(3);
    EXPECT_EQ(s.scene.find("Victim"), nullptr);
    EXPECT_EQ(s.zone_log.entered.size(), 5u);
    EXPECT_EQ(s.world.collider_count(), 1u);
}

}  // namespace
}  // namespace fm::test
