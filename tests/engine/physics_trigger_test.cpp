// Trigger-enter events: who gets them, how often, and who never does.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.hpp"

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

// Remembers which colliders began to overlap its object's trigger.
struct PairLog : Component {
    std::vector<const Collider*> entered;
    void on_trigger_enter(Collider& other) override { entered.push_back(&other); }
};

// Many triggers walking, jumping and standing still among static spheres, some of which are moved
// by hand now and then: every step, the overlaps that began are exactly those a brute-force
// distance test finds (pairs within a hair of touching are left out of the comparison). In the
// second case some triggers and spheres are also switched off and on again, so that colliders
// leave the world with their pairs and come back, after so many colliders came and went that
// the world's numbering of them had to start over. In the third the balls lie on layers of which
// some never meet (as ants never meet ants), a pair of layers is set apart and together again
// while their balls overlap, and balls change layers as they go.
struct ChurnCase {
    const char* label;
    bool churn;
    bool layered;
};

void PrintTo(const ChurnCase& c, std::ostream* os) { *os << c.label; }

class PhysicsTriggerBruteForce : public ::testing::TestWithParam<ChurnCase> {};

INSTANTIATE_TEST_SUITE_P(PhysicsTrigger, PhysicsTriggerBruteForce,
                         ::testing::Values(ChurnCase{"steady", false, false}, ChurnCase{"switched", true, false},
                                           ChurnCase{"layered", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(PhysicsTriggerBruteForce, BeginningsMatchABruteForceOverlapTest) {
    const bool churn = GetParam().churn;
    const bool layered = GetParam().layered;
    PhysicsFixture f;
    Random random(7);
    constexpr int apart = 20;  // a layer that meets the default one only for a while
    const int ball_layers[] = {layers::default_layer, layers::ants, layers::insects, apart};
    if (layered) {
        f.world.set_layers_collide(layers::ants, layers::ants, false);
        f.world.set_layers_collide(layers::ants, layers::insects, false);
    }
    if (churn) {
        SphereCollider& c = f.sphere("Passer", {15, 2, 15}, 1.0f);
        f.world.sync_transforms();
        for (int i = 0; i < 70000; ++i) {
            c.set_enabled(false);
            c.set_enabled(true);
        }
        f.scene.destroy(c.object());
        f.frames(1);
    }
    struct Ball {
        SphereCollider* collider;
        bool trigger;
    };
    std::vector<Ball> balls;
    auto place = [&](bool trigger, float radius) {
        const Vec3 at{random.range(0.0f, 30.0f), random.range(0.0f, 4.0f), random.range(0.0f, 30.0f)};
        const int layer = layered ? ball_layers[random.range(0, 3)] : layers::default_layer;
        SphereCollider& c = f.sphere("Ball", at, radius, layer, trigger);
        if (trigger) {
            c.object().add<Rigidbody>().set_kinematic(true);
            c.object().add<PairLog>();
        }
        balls.push_back({&c, trigger});
    };
    for (int i = 0; i < 40; ++i) place(false, random.range(0.5f, 1.5f));
    for (int i = 0; i < 80; ++i) place(true, 1.0f);

    using Pair = std::pair<const Collider*, const Collider*>;
    auto pair = [](const Collider* a, const Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; };
    std::set<Pair> inside, near_edge;
    for (int step = 0; step < 300; ++step) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            Transform& t = balls[i].collider->transform();
            if (churn && i % 7 == 3 && step % 5 == 0) balls[i].collider->set_enabled(!balls[i].collider->enabled());
            if (layered && i % 9 == 4 && step % 30 == 0) t.object().set_layer(ball_layers[random.range(0, 3)]);
            if (balls[i].trigger && i % 8 != 0) {
                t.set_position(t.position() + random.inside_unit_sphere() * 0.4f);  // walking
                if (random.chance(0.01f)) t.set_position({random.range(0.0f, 30.0f), 2.0f, random.range(0.0f, 30.0f)});
            } else if (!balls[i].trigger && i % 5 == 0 && step % 10 == 0) {
                t.set_position(t.position() + random.inside_unit_sphere());  // a static one moved by hand
            }
        }
        if (layered && step % 50 == 25) f.world.set_layers_collide(layers::default_layer, apart, step % 100 != 25);
        f.world.fixed_step(Time::default_fixed_delta);

        std::set<Pair> now, edge, began;
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                if (!balls[i].trigger && !balls[j].trigger) continue;
                const SphereCollider* a = balls[i].collider;
                const SphereCollider* b = balls[j].collider;
                if (!a->enabled() || !b->enabled()) continue;
                if (!f.world.layers_collide(a->object().layer(), b->object().layer())) continue;
                const float gap = glm::distance(a->transform().position(), b->transform().position()) - a->radius() - b->radius();
                if (std::abs(gap) < 1e-3f) edge.insert(pair(a, b));
                else if (gap < 0.0f) now.insert(pair(a, b));
            }
        for (const Ball& b : balls)
            if (b.trigger) {
                auto& log = *b.collider->object().get<PairLog>();
                for (const Collider* other : log.entered) began.insert(pair(b.collider, other));
                log.entered.clear();
            }
        std::set<Pair> expected;
        for (const Pair& p : now)
            if (!inside.count(p) && !near_edge.count(p)) expected.insert(p);
        for (const Pair& p : edge) began.erase(p);
        for (const Pair& p : near_edge) began.erase(p);
        ASSERT_EQ(began, expected) << "step " << step;
        inside = std::move(now);
        near_edge = std::move(edge);
    }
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
