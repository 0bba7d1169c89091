// Trigger-enter events: who gets them, how often, and who never does.

#include <gtest/gtest.h>

#include <algorithm>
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

// An ant walks a little each step through empty space, its body and senses meeting nothing,
// until something comes to where it is now (not to where it set out from): that beginning is
// reported by the first step after it, and a ray finds the ant where it is.
struct ComerCase {
    const char* label;
    // Brings something within reach of the ant at `at` (its position now).
    std::function<void(PhysicsFixture&, const Vec3& at)> come;
    Names entered;  // what the ant's components hear
};

TEST(PhysicsTrigger, AnAntThatWalkedAloneMeetsWhatComesToWhereItIsNow) {
    const ComerCase cases[] = {
        {"a ball made within its senses",
         [](PhysicsFixture& f, const Vec3& at) {
             f.sphere("Comer", at + Vec3{2.2f, 0.45f, 0}, 0.5f);
         },
         {"Comer"}},
        {"a ball moved by hand from far off",
         [](PhysicsFixture& f, const Vec3& at) {
             f.scene.find("Comer")->transform().set_position(at + Vec3{0, 0.45f, 2.2f});
         },
         {"Comer"}},
        {"a marker made at its body",
         [](PhysicsFixture& f, const Vec3& at) {
             f.sphere("Comer", at + Vec3{1.2f, 0.45f, 0}, 0.2f, layers::pheromones, true);
         },
         {"Comer", "Comer"}},  // within its senses too
    };
    for (const ComerCase& c : cases) {
        SCOPED_TRACE(c.label);
        PhysicsFixture f;
        f.world.set_layers_collide(layers::ants, layers::ants, false);
        if (std::string(c.label).find("far off") != std::string::npos) f.sphere("Comer", {60, 1, 60}, 0.5f);
        SceneObject& ant = f.object("Ant", {0, 1, 0}, layers::ants);
        auto& body = ant.add<CapsuleCollider>();
        body.set_direction(0);
        body.set_radius(0.45f);
        body.set_height(2.5f);
        body.set_center({0.0f, 0.45f, 0.0f});
        auto& senses = ant.add<SphereCollider>();
        senses.set_trigger(true);
        senses.set_radius(2.0f);
        senses.set_center({0.0f, 0.45f, 0.0f});
        auto& log = ant.add<TriggerLog>();
        for (int i = 0; i < 30; ++i) {
            ant.transform().set_position(ant.transform().position() + Vec3{0.1f, 0, 0});
            f.world.fixed_step(Time::default_fixed_delta);
        }
        ASSERT_TRUE(log.entered.empty());
        c.come(f, ant.transform().position());
        f.world.fixed_step(Time::default_fixed_delta);
        EXPECT_EQ(log.entered, c.entered);

        RaycastHit hit;
        const Vec3 at = ant.transform().position();
        ASSERT_TRUE(f.world.raycast(at + Vec3{0, 10, 0}, {0, -1, 0}, 20.0f, layers::bit(layers::ants), &hit));
        EXPECT_EQ(hit.collider, &body);
        EXPECT_NEAR(hit.point.y, at.y + 0.9f, 1e-2f);
    }
}

// Remembers which colliders began to overlap its object's trigger.
struct PairLog : Component {
    std::vector<const Collider*> entered;
    void on_trigger_enter(Collider& other) override { entered.push_back(&other); }
};

// A collider as the brute-force test sees it: the segment its surface lies around (a point for a
// sphere) and its radius.
struct Rounded {
    Collider* collider;
    bool trigger;
    float radius;
    Vec3 center;        // in the object's frame
    Vec3 half_segment;  // from the centre to one end of the segment, in the object's frame
    bool upright;       // keeps the world's axes whatever the object's rotation (a character)

    Vec3 middle() const {
        const Transform& t = collider->transform();
        return upright ? t.position() + center : t.position() + t.rotation() * center;
    }
    Vec3 half() const { return upright ? half_segment : collider->transform().rotation() * half_segment; }
};

// The closest points of two segments, each given by its middle and the half of it from the middle
// to one end: the distance between them.
float segment_distance(const Vec3& ma, const Vec3& ha, const Vec3& mb, const Vec3& hb) {
    const Vec3 pa = ma - ha, pb = mb - hb, da = 2.0f * ha, db = 2.0f * hb, r = pa - pb;
    const float a = glm::dot(da, da), e = glm::dot(db, db), f = glm::dot(db, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) return glm::length(r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(da, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(da, db), denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::distance(pa + da * s, pb + db * t);
}

float gap(const Rounded& a, const Rounded& b) {
    return segment_distance(a.middle(), a.half(), b.middle(), b.half()) - a.radius - b.radius;
}
float gap(const Rounded& a, const Vec3& point) {
    return segment_distance(a.middle(), a.half(), point, Vec3{0.0f}) - a.radius;
}

// Many triggers walking, jumping and standing still among static spheres, some of which are moved
// by hand now and then: every step, the overlaps that began are exactly those a brute-force
// distance test finds (pairs within a hair of touching are left out of the comparison), and a
// sphere overlap and a ray aimed at some collider find what the same distances say. In the
// second case some triggers and spheres are also switched off and on again, so that colliders
// leave the world with their pairs and come back, after so many colliders came and went that
// the world's numbering of them had to start over. In the third the balls lie on layers of which
// some never meet (as ants never meet ants), a pair of layers is set apart and together again
// while their balls overlap, and balls change layers as they go. In the fourth the walkers are
// ants, each a capsule body and a sensing sphere on one object, turning as they go among food,
// insects, markers and a player, and changing layers while they overlap something.
struct ChurnCase {
    const char* label;
    bool churn;
    bool layered;
    bool ants;
};

void PrintTo(const ChurnCase& c, std::ostream* os) {
    *os << c.label;
}

class PhysicsTriggerBruteForce : public ::testing::TestWithParam<ChurnCase> {};

INSTANTIATE_TEST_SUITE_P(PhysicsTrigger, PhysicsTriggerBruteForce,
                         ::testing::Values(ChurnCase{"steady", false, false, false},
                                           ChurnCase{"switched", true, false, false},
                                           ChurnCase{"layered", false, true, false},
                                           ChurnCase{"ants", false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(PhysicsTriggerBruteForce, BeginningsAndQueriesMatchABruteForceOverlapTest) {
    const bool churn = GetParam().churn;
    const bool layered = GetParam().layered;
    const bool ants = GetParam().ants;
    PhysicsFixture f;
    Random random(7);
    constexpr int apart = 20;  // a layer that meets the default one only for a while
    const int ball_layers[] = {layers::default_layer, layers::ants, layers::insects, apart};
    if (layered) {
        f.world.set_layers_collide(layers::ants, layers::ants, false);
        f.world.set_layers_collide(layers::ants, layers::insects, false);
    }
    if (ants) f.world.set_layers_collide(layers::ants, layers::insects, true);  // ants sense insects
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
    std::vector<Rounded> shapes;
    // What walks: its object and whether it turns.
    struct Walker {
        Transform* transform;
        bool turns;
    };
    std::vector<Walker> walkers;
    std::vector<Transform*> moved_by_hand;  // static colliders moved now and then
    auto somewhere = [&](float height) {
        return Vec3{random.range(0.0f, 30.0f), random.range(0.0f, height), random.range(0.0f, 30.0f)};
    };
    auto sphere = [&](const Vec3& at, float radius, int layer, bool trigger) -> SphereCollider& {
        SphereCollider& c = f.sphere("Ball", at, radius, layer, trigger);
        shapes.push_back({&c, trigger, radius, Vec3{0.0f}, Vec3{0.0f}, false});
        return c;
    };
    auto walker = [&](Collider& c, bool turns, bool kinematic) {
        if (kinematic) c.object().add<Rigidbody>().set_kinematic(true);
        c.object().add<PairLog>();
        walkers.push_back({&c.transform(), turns});
    };
    if (!ants) {
        for (int i = 0; i < 40; ++i) {
            SphereCollider& c = sphere(somewhere(4.0f), random.range(0.5f, 1.5f),
                                       layered ? ball_layers[random.range(0, 3)] : layers::default_layer, false);
            if (i % 5 == 0) moved_by_hand.push_back(&c.transform());
        }
        for (int i = 0; i < 80; ++i) {
            SphereCollider& c =
                sphere(somewhere(4.0f), 1.0f, layered ? ball_layers[random.range(0, 3)] : layers::default_layer, true);
            if (i % 8 == 0)
                c.object().add<PairLog>();  // a trigger that stands still
            else
                walker(c, false, true);
        }
    } else {
        for (int i = 0; i < 30; ++i) {
            SphereCollider& food = sphere(somewhere(1.0f), random.range(0.2f, 0.6f), layers::default_layer, false);
            if (i % 5 == 0) moved_by_hand.push_back(&food.transform());  // carried off
        }
        for (int i = 0; i < 15; ++i) sphere(somewhere(0.5f), 0.3f, layers::pheromones, true).object().add<PairLog>();
        for (int i = 0; i < 8; ++i) walker(sphere(somewhere(1.0f), 0.7f, layers::insects, false), false, true);
        for (int i = 0; i < 40; ++i) {
            SceneObject& ant = f.object("Ant", somewhere(1.0f), layers::ants);
            ant.transform().set_rotation(glm::angleAxis(random.range(0.0f, 6.2831853f), Vec3{0, 1, 0}));
            auto& body = ant.add<CapsuleCollider>();
            body.set_direction(2);
            body.set_radius(0.45f);
            body.set_height(2.5f);
            body.set_center({0.0f, 0.45f, 0.0f});
            auto& senses = ant.add<SphereCollider>();
            senses.set_trigger(true);
            senses.set_radius(2.0f);
            senses.set_center({0.0f, 0.45f, 0.0f});
            shapes.push_back({&body, false, 0.45f, body.center(), Vec3{0.0f, 0.0f, 0.8f}, false});
            shapes.push_back({&senses, true, 2.0f, senses.center(), Vec3{0.0f}, false});
            walker(body, true, false);  // an ant's colliders are static ones it carries along
        }
        SceneObject& player = f.object("Player", {15, 1, 15});
        auto& controller = player.add<CharacterController>();
        controller.set_center({0.0f, 0.5f * controller.height(), 0.0f});
        auto& contacts = player.add<SphereCollider>();
        contacts.set_trigger(true);
        contacts.set_radius(1.0f);
        contacts.set_center({0.0f, 0.5f, 0.0f});
        shapes.push_back({&controller, false, controller.radius(), controller.center(),
                          Vec3{0.0f, 0.5f * controller.height() - controller.radius(), 0.0f}, true});
        shapes.push_back({&contacts, true, 1.0f, contacts.center(), Vec3{0.0f}, false});
        walker(contacts, true, false);
    }

    // Trigger events as (the object that got it, the other collider): an ant's body and senses
    // share their object's components.
    using Event = std::pair<const SceneObject*, const Collider*>;
    using Pair = std::pair<const Collider*, const Collider*>;
    auto pair = [](const Collider* a, const Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; };
    auto meets = [&](const Rounded& a, const Rounded& b) {
        return (a.trigger || b.trigger) && a.collider->enabled() && b.collider->enabled() &&
               &a.collider->object() != &b.collider->object() &&
               f.world.layers_collide(a.collider->object().layer(), b.collider->object().layer());
    };
    std::set<Pair> inside, near_edge;
    for (int step = 0; step < 300; ++step) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            Collider& c = *shapes[i].collider;
            if (churn && i % 7 == 3 && step % 5 == 0) c.set_enabled(!c.enabled());
            if (layered && i % 9 == 4 && step % 30 == 0) c.object().set_layer(ball_layers[random.range(0, 3)]);
        }
        for (const Walker& w : walkers) {
            Transform& t = *w.transform;
            Vec3 to = t.position() + random.inside_unit_sphere() * 0.4f;
            if (random.chance(0.01f)) to = somewhere(0.0f) + Vec3{0, 2, 0};
            t.set_position(to);
            if (w.turns) t.set_rotation(glm::angleAxis(random.range(-0.3f, 0.3f), Vec3{0, 1, 0}) * t.rotation());
        }
        if (step % 10 == 0)
            for (Transform* t : moved_by_hand) t->set_position(t->position() + random.inside_unit_sphere());
        if (layered && step % 50 == 25) f.world.set_layers_collide(layers::default_layer, apart, step % 100 != 25);
        f.world.fixed_step(Time::default_fixed_delta);

        std::set<Pair> now, edge;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                if (!meets(shapes[i], shapes[j])) continue;
                const float g = gap(shapes[i], shapes[j]);
                if (std::abs(g) < 1e-3f)
                    edge.insert(pair(shapes[i].collider, shapes[j].collider));
                else if (g < 0.0f)
                    now.insert(pair(shapes[i].collider, shapes[j].collider));
            }
        auto unclear = [&](const Event& e) {
            for (const std::set<Pair>* s : {&edge, &near_edge})
                for (const Pair& p : *s)
                    for (const auto& [mine, other] : {p, Pair{p.second, p.first}})
                        if (&mine->object() == e.first && other == e.second) return true;
            return false;
        };
        std::multiset<Event> began, expected;
        for (const Rounded& s : shapes)
            if (auto* log = s.collider->object().get<PairLog>()) {
                for (const Collider* other : log->entered)
                    if (!unclear({&s.collider->object(), other})) began.insert({&s.collider->object(), other});
                log->entered.clear();
            }
        for (const Pair& p : now) {
            if (inside.count(p)) continue;
            for (const auto& [mine, other] : {p, Pair{p.second, p.first}})
                if (mine->object().get<PairLog>() && !unclear({&mine->object(), other}))
                    expected.insert({&mine->object(), other});
        }
        ASSERT_EQ(began, expected) << "step " << step;
        inside = std::move(now);
        near_edge = std::move(edge);

        // A sphere somewhere finds what it overlaps; a ray straight down onto some solid collider
        // stops at the first surface on its way.
        const Vec3 probe = somewhere(2.0f);
        const float probe_radius = 1.5f;
        std::set<const Collider*> found, inside_probe, edge_probe;
        for (Collider* c : f.world.overlap_sphere(probe, probe_radius, layers::all, true)) found.insert(c);
        for (const Rounded& s : shapes) {
            if (!s.collider->enabled()) continue;
            const float g = gap(s, probe) - probe_radius;
            if (std::abs(g) < 1e-3f)
                edge_probe.insert(s.collider);
            else if (g < 0.0f)
                inside_probe.insert(s.collider);
        }
        for (const Collider* c : edge_probe) found.erase(c);
        EXPECT_EQ(found, inside_probe) << "step " << step;

        const Rounded& target = shapes[static_cast<std::size_t>(random.range(0, static_cast<int>(shapes.size()) - 1))];
        if (target.trigger || !target.collider->enabled()) continue;
        const Vec3 top = target.middle() + Vec3{0, target.radius + std::abs(target.half().y), 0};
        const Vec3 from = top + Vec3{0, 10, 0};
        RaycastHit hit;
        ASSERT_TRUE(f.world.raycast(from, {0, -1, 0}, 20.0f, layers::all, &hit)) << "step " << step;
        const Rounded* struck = nullptr;
        for (const Rounded& s : shapes)
            if (s.collider == hit.collider) struck = &s;
        ASSERT_NE(struck, nullptr) << "step " << step;
        EXPECT_LE(hit.distance, 10.0f + 1e-3f) << "step " << step;
        // Bullet casts rays at capsules by a convex search that stops within a few millimetres.
        EXPECT_NEAR(gap(*struck, hit.point), 0.0f, 1e-2f) << "step " << step;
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
