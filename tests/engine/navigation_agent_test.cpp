#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "navigation_scene.hpp"

namespace fm {
namespace {

struct NavAgents : test::EngineFixture, ::testing::Test {
    test::NestScene nest{scene};
    NavMeshWorld& world = test::ready_world(scene);

    NavAgent& spawn(const Vec3& at, const char* name = "Ant") {
        SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        auto& a = o.add<NavAgent>();
        a.speed = 10.0f;  // quick walks keep the tests short
        a.acceleration = 40.0f;
        return a;
    }
    // Frames until `done` or the game time runs out; true when done.
    bool walk_until(double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }
};

struct PlanningCase {
    const char* name;
    int quick_iterations;
    int iterations_per_frame;
    bool pending_at_first;
    // Steered as in a crowd of thousands, where agents with nothing near skip avoidance.
    bool as_in_a_big_crowd = false;
};

struct NavWalk : NavAgents, ::testing::WithParamInterface<PlanningCase> {};

TEST_P(NavWalk, DownTheRampAndThroughTheTunnelIntoTheChamber) {
    const PlanningCase& c = GetParam();
    world.quick_path_iterations = c.quick_iterations;
    world.path_iterations_per_frame = c.iterations_per_frame;
    if (c.as_in_a_big_crowd) world.lone_steering_above = 0;
    world.build();  // the crowd takes the budget and the steering when the mesh comes
    world.wait_until_ready();
    NavAgent& a = spawn(test::NestScene::surface);
    ASSERT_TRUE(a.is_on_navmesh());
    ASSERT_TRUE(a.set_destination(test::NestScene::chamber));
    EXPECT_EQ(a.path_pending(), c.pending_at_first);
    EXPECT_EQ(a.path_status(), NavPathStatus::complete);
    frames();
    EXPECT_GT(glm::length(a.velocity()), 0.1f);  // walking the first stretch meanwhile
    EXPECT_GT(glm::distance(a.steering_target(), a.transform().position()), 0.1f);
    EXPECT_TRUE(walk_until(1.0, [&] { return !a.path_pending(); }));
    EXPECT_GT(a.remaining_distance(), 100.0f);  // while pending, only the straight rest counts
    float lowest_z = 1e9f;
    std::size_t most_alone = 0;
    // As the rules do it: the same destination again every frame.
    const bool arrived = walk_until(30.0, [&] {
        lowest_z = std::min(lowest_z, a.transform().position().z);
        most_alone = std::max(most_alone, world.lone_agents());
        a.set_destination(test::NestScene::chamber);
        EXPECT_EQ(a.path_status(), NavPathStatus::complete);
        return glm::distance(a.transform().position(), test::NestScene::chamber) < 0.3f;
    });
    ASSERT_TRUE(arrived) << "stopped at " << a.transform().position().x << ", " << a.transform().position().z;
    EXPECT_LT(lowest_z, -14.0f);  // came by the hall
    EXPECT_LT(a.remaining_distance(), 0.3f);
    EXPECT_EQ(most_alone, c.as_in_a_big_crowd ? 1u : 0u);  // out on the open ground, alone
}

INSTANTIATE_TEST_SUITE_P(Planning, NavWalk,
                         ::testing::Values(PlanningCase{"FoundAtTheRequest", 64, 2000, false},
                                           PlanningCase{"QueuedOverFrames", 1, 3, true},
                                           PlanningCase{"SteeredAloneOnTheOpenGround", 64, 2000, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgents, AnUnreachableTargetGivesAPartialPathAndOneOffTheMeshNone) {
    NavAgent& a = spawn(test::NestScene::surface);
    ASSERT_TRUE(a.set_destination(test::NestScene::island));
    walk_until(2.0, [&] { return !a.path_pending(); });
    EXPECT_EQ(a.path_status(), NavPathStatus::partial);
    EXPECT_FALSE(a.is_path_stale());

    EXPECT_FALSE(a.set_destination({500, 0, 500}));
    EXPECT_FALSE(a.has_path());
    EXPECT_EQ(a.path_status(), NavPathStatus::invalid);
    EXPECT_FLOAT_EQ(a.remaining_distance(), 0.0f);
}

TEST_F(NavAgents, ADisabledAgentStandsStillOutsideTheCrowd) {
    NavAgent& a = spawn(test::NestScene::surface);
    a.set_destination(test::NestScene::chamber);
    frames(10);
    const Vec3 stopped = a.transform().position();
    a.set_enabled(false);
    EXPECT_EQ(world.agent_count(), 0u);
    frames(60);
    EXPECT_EQ(a.transform().position(), stopped);
    EXPECT_FALSE(a.is_on_navmesh());
    EXPECT_EQ(a.path_status(), NavPathStatus::invalid);
    EXPECT_FALSE(a.set_destination(test::NestScene::chamber));

    a.set_enabled(true);  // back where it stands, its path forgotten
    EXPECT_TRUE(a.is_on_navmesh());
    EXPECT_FALSE(a.has_path());
    frames(30);
    EXPECT_LT(glm::distance(a.transform().position(), stopped), 0.3f);
}

TEST_F(NavAgents, WarpsKeepingTheDestinationAndMovesFromOutsideWarpToo) {
    NavAgent& a = spawn(test::NestScene::surface);
    a.set_destination(test::NestScene::chamber);
    frames(5);
    ASSERT_TRUE(a.warp({40, 0.4f, 10}));
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(40, 0, 10)), 0.25f);  // the mesh lies a voxel up
    EXPECT_TRUE(a.has_path());
    EXPECT_EQ(a.destination(), test::NestScene::chamber);
    EXPECT_EQ(a.path_status(), NavPathStatus::complete);

    const Vec3 before = a.transform().position();
    EXPECT_FALSE(a.warp({32, 0, 150}));  // nothing walkable there
    EXPECT_EQ(a.transform().position(), before);

    a.transform().set_position({12, 0.2f, 12});
    frames();
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(12, 0, 12)), 0.5f);  // went on from there

    a.transform().set_position({32, 0, 150});  // carried off the mesh: stays there, off it
    frames(5);
    EXPECT_FALSE(a.is_on_navmesh());
    EXPECT_EQ(a.transform().position(), Vec3(32, 0, 150));
    a.transform().set_position({20, 0, 40});  // put back: walks on to its destination
    frames();
    EXPECT_TRUE(a.is_on_navmesh());
    EXPECT_EQ(a.path_status(), NavPathStatus::complete);
}

TEST_F(NavAgents, StoppedAgentsKeepTheirPathAndResumeIt) {
    NavAgent& a = spawn(test::NestScene::surface);
    a.set_destination(test::NestScene::chamber);
    frames(30);
    a.is_stopped = true;
    frames();
    const Vec3 held = a.transform().position();
    frames(30);
    EXPECT_LT(glm::distance(a.transform().position(), held), 0.01f);
    EXPECT_TRUE(a.has_path());
    EXPECT_EQ(a.path_status(), NavPathStatus::complete);
    a.is_stopped = false;
    frames(30);
    EXPECT_GT(glm::distance(a.transform().position(), held), 1.0f);
}

TEST_F(NavAgents, StoppingDistanceEndsTheWalkShortOfTheEnd) {
    NavAgent& a = spawn({10, 0, 50});
    a.stopping_distance = 3.0f;
    a.set_destination({30, 0, 50});
    frames(300);
    EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(30, 0, 50)), 3.0f, 0.6f);
    EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST_F(NavAgents, TurnsTheBodyAlongTheWayAsItsSwitchesSay) {
    NavAgent& upright = spawn({10, 0, 40});
    NavAgent& tilted = spawn({10, 0, 50});
    NavAgent& fixed = spawn({10, 0, 60});
    tilted.update_up_axis = false;
    tilted.transform().set_rotation(euler(0, 0, 20));  // rolled onto a slope by the rules
    fixed.update_rotation = false;
    const Quat fixed_rotation = fixed.transform().rotation();
    for (NavAgent* a : {&upright, &tilted, &fixed}) a->set_destination(a->transform().position() + Vec3{30, 0, 0});
    frames(60);
    EXPECT_GT(upright.transform().forward().x, 0.99f);
    EXPECT_NEAR(angle_between(upright.transform().up(), axis::up), 0.0f, 0.5f);
    EXPECT_GT(glm::dot(tilted.transform().forward(), axis::right), 0.9f);
    EXPECT_NEAR(angle_between(tilted.transform().up(), axis::up), 20.0f, 0.5f);
    EXPECT_EQ(fixed.transform().rotation(), fixed_rotation);
}

TEST_F(NavAgents, CopiesWalkOnTheirOwnAndDestroyedAgentsLeave) {
    NavAgent& a = spawn({10, 0, 40});
    NavAgent& b = *scene.instantiate(a.object(), Vec3{10, 0, 60}, identity_rotation).get<NavAgent>();
    EXPECT_EQ(world.agent_count(), 2u);
    a.set_destination({40, 0, 40});
    b.set_destination({40, 0, 60});
    frames(240);
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(40, 0, 40)), 0.3f);
    EXPECT_LT(glm::distance(b.transform().position(), Vec3(40, 0, 60)), 0.3f);

    scene.destroy(b.object());
    frames();
    EXPECT_EQ(world.agent_count(), 1u);
    a.set_destination({10, 0, 40});
    frames(240);
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(10, 0, 40)), 0.3f);
}

TEST_F(NavAgents, AgentsWalkingAloneAvoidEachOtherAgainWhenTheyMeet) {
    world.lone_steering_above = 0;
    world.build();
    world.wait_until_ready();
    NavAgent& a = spawn({10, 0, 50});
    NavAgent& b = spawn({50, 0, 50});
    a.set_destination({50, 0, 50});
    b.set_destination({10, 0, 50});
    frames(2);
    EXPECT_EQ(world.lone_agents(), 2u);
    std::size_t fewest_alone = 2;
    float closest = 1e9f;
    const bool passed = walk_until(10.0, [&] {
        const float d = glm::distance(a.transform().position(), b.transform().position());
        if (d < 3.0f) fewest_alone = std::min(fewest_alone, world.lone_agents());
        closest = std::min(closest, d);
        return a.transform().position().x > 45.0f && b.transform().position().x < 15.0f;
    });
    EXPECT_TRUE(passed);
    EXPECT_EQ(fewest_alone, 0u);
    EXPECT_GT(closest, a.radius + b.radius - 0.1f);
}

// Two files of ants meet in the tunnel, 4 units wide, one going down to the chamber and the other
// up to the hall: every one gets through and none walks through another, whether steered as in
// the game's own nests or as in a crowd of thousands (a shorter look around, fewer samples), and
// past ants standing in the tunnel (two side by side across the way: the files must push them
// aside). In a crowd of thousands half of the ants steer each frame while the others coast on
// their last velocity: longer files keep coasting ants beside coasting ants all the way.
struct TrafficCase {
    const char* name;
    int lone_steering_above;
    bool ants_standing_in_the_tunnel = false;
    int ants_per_file = 4;
};

struct NavTunnelTraffic : NavAgents, ::testing::WithParamInterface<TrafficCase> {};

TEST_P(NavTunnelTraffic, FilesMeetingInTheTunnelPassEachOther) {
    world.lone_steering_above = GetParam().lone_steering_above;
    world.build();
    world.wait_until_ready();
    struct Walker {
        NavAgent* agent;
        Vec3 target;
    };
    std::vector<Walker> walkers;
    const int ants_per_file = GetParam().ants_per_file;
    for (int i = 0; i < ants_per_file; ++i) {
        const float x = static_cast<float>(i) * 12.0f / static_cast<float>(ants_per_file);  // 12 units wide
        walkers.push_back({&spawn({20.0f + x, -5.0f, -20.0f}), {27.0f + x, -5.0f, 42.0f}});
        walkers.push_back({&spawn({27.0f + x, -5.0f, 40.0f}), {20.0f + x, -5.0f, -18.0f}});
    }
    std::vector<NavAgent*> bodies;
    for (const Walker& w : walkers) bodies.push_back(w.agent);
    const std::size_t standing = GetParam().ants_standing_in_the_tunnel ? 4 : 0;
    const std::vector<Vec3> stands{
        {30.7f, -5.0f, -5.0f}, {33.3f, -5.0f, 5.0f}, {31.0f, -5.0f, 10.0f}, {33.0f, -5.0f, 10.0f}};
    for (std::size_t i = 0; i < standing; ++i) {
        NavAgent& a = spawn(stands[i], "Standing");
        a.set_destination(stands[i]);
        a.is_stopped = true;
        bodies.push_back(&a);
    }
    for (const Walker& w : walkers) ASSERT_TRUE(w.agent->set_destination(w.target));
    float closest = 1e9f;
    const bool all_there = walk_until(40.0, [&] {
        bool done = true;
        for (std::size_t i = 0; i < walkers.size(); ++i)
            done = done && glm::distance(walkers[i].agent->transform().position(), walkers[i].target) < 0.3f;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            for (std::size_t j = i + 1; j < bodies.size(); ++j)
                closest = std::min(closest,
                                   glm::distance(bodies[i]->transform().position(), bodies[j]->transform().position()));
        return done;
    });
    for (const Walker& w : walkers) {
        const Vec3 at = w.agent->transform().position();
        EXPECT_LT(glm::distance(at, w.target), 0.3f) << w.agent->object().name() << " stopped at " << at.x << ", " << at.z;
    }
    EXPECT_TRUE(all_there);
    // Pushed into each other as they pass, never by much: a coasting ant is pushed out of its
    // neighbours as a steering one is.
    EXPECT_GT(closest, 1.4f * walkers[0].agent->radius) << "bodies overlapped by more than 0.6 of a radius";
}

INSTANTIATE_TEST_SUITE_P(Steering, NavTunnelTraffic,
                         ::testing::Values(TrafficCase{"AsInTheGamesNests", 512},
                                           TrafficCase{"AsInACrowdOfThousands", 0},
                                           TrafficCase{"PastAntsStandingInTheGamesNests", 512, true},
                                           TrafficCase{"PastAntsStandingInACrowdOfThousands", 0, true},
                                           TrafficCase{"LongFilesInACrowdOfThousands", 0, false, 6},
                                           TrafficCase{"LongFilesPastAntsStandingInACrowdOfThousands", 0, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full crowd turns newcomers away; they wait where they stand and join as soon as another
// agent leaves, however it leaves.
struct RoomCase {
    const char* name;
    std::function<void(Scene&, NavAgent&)> leave;
};

struct NavFullCrowd : NavAgents, ::testing::WithParamInterface<RoomCase> {};

TEST_P(NavFullCrowd, TurnsNewcomersAwayUntilSomeoneLeaves) {
    world.max_agents = 2;
    world.build();
    world.wait_until_ready();
    NavAgent& first = spawn({10, 0, 40});
    spawn({10, 0, 50});
    NavAgent& late = spawn({10, 0, 60});
    EXPECT_TRUE(first.is_on_navmesh());
    EXPECT_FALSE(late.is_on_navmesh());
    EXPECT_FALSE(late.set_destination({40, 0, 60}));
    frames(10);
    EXPECT_FALSE(late.is_on_navmesh());  // no room, whatever the frames

    GetParam().leave(scene, first);
    frames(2);  // a destroyed object goes at the end of its frame
    ASSERT_TRUE(late.is_on_navmesh());
    ASSERT_TRUE(late.set_destination({40, 0, 60}));
    EXPECT_TRUE(walk_until(10.0, [&] { return glm::distance(late.transform().position(), Vec3(40, 0, 60)) < 0.3f; }));
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, NavFullCrowd,
    ::testing::Values(RoomCase{"Disabled", [](Scene&, NavAgent& a) { a.set_enabled(false); }},
                      RoomCase{"Destroyed", [](Scene& s, NavAgent& a) { s.destroy(a.object()); }},
                      RoomCase{"CarriedOffTheMesh", [](Scene&, NavAgent& a) { a.transform().set_position({32, 0, 150}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The crowd makes room as it fills, past the room it started with: an ant already walking, its
// full path still being planned, keeps its way, and every newcomer gets in.
TEST_F(NavAgents, MakesRoomForThousandsWithoutDisturbingTheAntsOnTheirWay) {
    world.quick_path_iterations = 1;
    world.path_iterations_per_frame = 1;
    world.build();
    world.wait_until_ready();
    NavAgent& walker = spawn(test::NestScene::surface);
    ASSERT_TRUE(walker.set_destination(test::NestScene::chamber));
    frames(10);
    ASSERT_TRUE(walker.path_pending());
    const Vec3 heading = walker.steering_target(), velocity = walker.velocity();
    const float left = walker.remaining_distance();
    std::vector<NavAgent*> newcomers;
    for (int i = 0; i < 1100; ++i)  // beside the walker's way, which goes down the ramp (x 20..24)
        newcomers.push_back(&spawn({40.0f + static_cast<float>(i % 22), 0.0f, 10.0f + static_cast<float>(i / 22)}, "Newcomer"));
    int refused = 0;
    for (NavAgent* a : newcomers) refused += !a->is_on_navmesh();
    EXPECT_EQ(refused, 0);
    // The same walk, to the same corner at the same speed, along the same stretch of path.
    EXPECT_TRUE(walker.path_pending());
    EXPECT_EQ(walker.steering_target(), heading);
    EXPECT_EQ(walker.velocity(), velocity);
    EXPECT_EQ(walker.remaining_distance(), left);
    frames(2);
    for (NavAgent* a : newcomers) a->set_enabled(false);
    EXPECT_TRUE(walk_until(30.0, [&] { return glm::distance(walker.transform().position(), test::NestScene::chamber) < 0.3f; }))
        << "stopped at " << walker.transform().position().x << ", " << walker.transform().position().z;
}

}  // namespace
}  // namespace fm
