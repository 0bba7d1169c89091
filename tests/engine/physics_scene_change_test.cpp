// The physics of a scene that closes: loading another scene over a played one, keeping the
// colliders of the objects that survive the change, and the destroy hooks of a closing scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace fm::test {
namespace {

// Flat ground, a trigger pad and a pile of balls that fall onto it and roll off one another.
void build_pile(Scene& s) {
    std::vector<float> flat(21 * 21, 0.0f);
    SceneObject& ground = s.create("Terrain");
    ground.set_layer(layers::terrain);
    ground.transform().set_position({-20, 0, -20});
    ground.add<Terrain>().data = std::make_shared<TerrainData>(21, 40.0f, std::move(flat));
    ground.add<TerrainCollider>();

    SceneObject& pad = s.create("Pad");
    pad.transform().set_position({0, 0.5f, 0});
    auto& zone = pad.add<BoxCollider>();
    zone.set_size({6, 1, 6});
    zone.set_trigger(true);
    pad.add<TriggerLog>();

    for (int i = 0; i < 40; ++i) {
        SceneObject& ball = s.create("Ball " + std::to_string(i));
        const float f = static_cast<float>(i);
        ball.transform().set_position({0.3f * static_cast<float>(i % 5) - 0.6f, 1.0f + 0.7f * f, 0.25f * static_cast<float>(i % 3)});
        ball.add<SphereCollider>().set_radius(0.3f);
        ball.add<Rigidbody>();
    }
}

// Where every ball of the scene is, and what the pad saw enter.
struct Outcome {
    std::vector<Vec3> balls;
    std::vector<std::string> entered;
};

Outcome outcome_of(Scene& s) {
    Outcome o;
    for (int i = 0; i < 40; ++i) o.balls.push_back(s.find("Ball " + std::to_string(i))->transform().position());
    o.entered = s.find("Pad")->get<TriggerLog>()->entered;
    return o;
}

struct PhysicsSceneChange : EngineFixture, ::testing::Test {
    PhysicsSceneChange() {
        engine.scenes().add("pile", build_pile);
        engine.scenes().add("bare", [](Scene&) {});
    }
};

TEST_F(PhysicsSceneChange, APileLoadedOverAPlayedOneFallsAsInANewEngine) {
    ASSERT_TRUE(engine.load_scene_now(0));
    seconds(1.0);
    ASSERT_TRUE(engine.load_scene_now(0));
    seconds(1.5);
    const Outcome again = outcome_of(scene);

    EngineFixture fresh;
    fresh.engine.scenes().add("pile", build_pile);
    ASSERT_TRUE(fresh.engine.load_scene_now(0));
    fresh.seconds(1.5);
    const Outcome first = outcome_of(fresh.scene);

    ASSERT_FALSE(first.entered.empty());
    EXPECT_EQ(again.entered, first.entered);
    for (std::size_t i = 0; i < first.balls.size(); ++i)
        EXPECT_EQ(again.balls[i], first.balls[i]) << "ball " << i;
}

TEST_F(PhysicsSceneChange, OnlyTheCollidersOfObjectsThatStayOutliveTheChange) {
    struct Case {
        const char* name;
        bool keeper_has_collider;
    };
    for (const Case& c : {Case{"a keeper without a collider", false}, Case{"a keeper with a trigger sphere", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine.load_scene_now(0));
        SceneObject& keeper = scene.create("Keeper");
        keeper.set_survives_scene_change(true);
        keeper.transform().set_position({10, 1, 10});
        if (c.keeper_has_collider) {
            auto& sphere = keeper.add<SphereCollider>();
            sphere.set_radius(1.0f);
            sphere.set_trigger(true);
            keeper.add<TriggerLog>();
        }
        seconds(0.5);
        PhysicsWorld& world = PhysicsWorld::of(scene);
        ASSERT_GT(world.body_count(), 0u);

        ASSERT_TRUE(engine.load_scene_now(1));
        EXPECT_EQ(world.body_count(), 0u);
        EXPECT_EQ(world.collider_count(), c.keeper_has_collider ? 1u : 0u);
        EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 20.0f)) << "the pile and its ground are gone";
        RaycastHit hit;
        EXPECT_EQ(world.raycast({10, 10, 10}, {0, -1, 0}, 20.0f, layers::default_raycast, &hit, true),
                  c.keeper_has_collider);

        // The next scene's bodies fall, and enter what stayed.
        SceneObject& ball = scene.create("Newcomer");
        ball.transform().set_position({10, 4, 10});
        ball.add<SphereCollider>().set_radius(0.3f);
        ball.add<Rigidbody>();
        seconds(1.0);
        EXPECT_LT(ball.transform().position().y, 0.0f) << "no ground left to land on";
        if (c.keeper_has_collider) {
            EXPECT_EQ(keeper.get<TriggerLog>()->entered, std::vector<std::string>{"Newcomer"});
        }
        scene.destroy(keeper);
        frames(1);
    }
}

// Notes, as its scene closes, how fast its object's body went; it looks down into the world too,
// which must still answer.
struct LastLook : Component {
    Rigidbody* body = nullptr;
    Vec3* velocity = nullptr;
    void on_destroy() override {
        *velocity = body->velocity();
        PhysicsWorld::of(scene()).raycast(transform().position(), {0, -1, 0}, 50.0f);
    }
};

TEST(PhysicsSceneClose, DestroyHooksStillReadTheirBodiesMotion) {
    struct Case {
        const char* name;
        bool engine_closes;  // else another scene is loaded over it
    };
    for (const Case& c : {Case{"back to another scene", false}, Case{"the engine closes", true}}) {
        SCOPED_TRACE(c.name);
        Vec3 falling{0.0f}, seen{0.0f};
        {
            EngineFixture f;
            f.engine.scenes().add("pile", build_pile);
            f.engine.scenes().add("bare", [](Scene&) {});
            ASSERT_TRUE(f.engine.load_scene_now(0));
            f.frames(10);
            SceneObject& top = *f.scene.find("Ball 39");
            auto& look = top.add<LastLook>();
            look.body = top.get<Rigidbody>();
            look.velocity = &seen;
            falling = look.body->velocity();
            ASSERT_LT(falling.y, -0.5f);
            if (!c.engine_closes) {
                ASSERT_TRUE(f.engine.load_scene_now(1));
            }
        }
        EXPECT_EQ(seen, falling);
    }
}

}  // namespace
}  // namespace fm::test
