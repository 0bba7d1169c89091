// The real game scene, headless: a new colony of the smallest size comes to life.

#include <gtest/gtest.h>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "scenario/game_fixture.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "nest/chamber.hpp"

namespace fm {
namespace {

struct NewColony : test::SeededGame {
    void SetUp() override { start_game(0); }
    std::vector<Ant_Brain*> caste(const std::vector<Ref<Ant_Brain>>& list) const {
        std::vector<Ant_Brain*> out;
        for (const auto& r : list)
            if (r) out.push_back(r.get());
        return out;
    }
};

TEST_P(NewColony, ScoutsWanderTheSurfaceAndNestWorkersWalkBetweenChamberPoints) {
    ASSERT_EQ(colony->fouragier_ant.size(), 8u);
    ASSERT_EQ(colony->nest_ant.size(), 4u);
    std::size_t points = 0;
    for (Chamber* piece : scene.find_components<Chamber>())
        for (Transform* child : piece->transform().children()) points += child->object().compare_tag("pos_point");
    EXPECT_EQ(colony->nest_chambers.size(), points) << "each starting piece lists its points once";

    // Every scout goes out at some time (at any one moment some are back in the nest with food);
    // out means on the ground of the surface, away from the entrance.
    const Terrain* ground = Terrain::find(scene);
    ASSERT_NE(ground, nullptr);
    const Vec3 entrance = colony->nest_entrance_pos;
    auto out_on_surface = [&](const Vec3& p) {
        return p.y > ground->sample_height(p) - 2.0f && glm::length(Vec2{p.x - entrance.x, p.z - entrance.z}) > 20.0f;
    };
    // A free nest worker walks to chamber points, unless it meets something to do on the way:
    // a trail, food, a loose object.
    auto on_an_errand = [](const Ant_Brain& a) {
        return a.caste_vgl == VGL_ON_TASK || a.follow_pheromon || a.current_food_source || a.current_object_in_mandibula;
    };
    const std::vector<Ant_Brain*> scouts = caste(colony->fouragier_ant);
    const std::vector<Ant_Brain*> workers = caste(colony->nest_ant);
    std::vector<bool> been_out(scouts.size(), false), reached(workers.size(), false), errand(workers.size(), false);
    for (int second = 0; second < 90; ++second) {
        seconds(1.0);
        for (std::size_t i = 0; i < scouts.size(); ++i) {
            const Vec3 p = scouts[i]->transform().position();
            been_out[i] = been_out[i] || out_on_surface(p);
            ASSERT_GT(p.y, 100.0f) << "scout " << i << " fell out of the world at second " << second;
        }
        for (std::size_t i = 0; i < workers.size(); ++i) {
            reached[i] = reached[i] || workers[i]->is_At;
            errand[i] = errand[i] || on_an_errand(*workers[i]);
        }
    }
    for (std::size_t i = 0; i < scouts.size(); ++i) EXPECT_TRUE(been_out[i]) << "scout " << i << " left the entrance";
    for (std::size_t i = 0; i < workers.size(); ++i) {
        EXPECT_TRUE(reached[i] || errand[i]) << "nest worker " << i << " reached a chamber point";
        const Vec3 p = workers[i]->transform().position();
        // A free nest worker that crosses a trail follows it out to the food; otherwise it keeps
        // to the nest.
        const bool on_a_food_errand = workers[i]->follow_pheromon || workers[i]->current_food_source;
        if (!on_a_food_errand) {
            EXPECT_LT(p.z, 20.0f) << "nest worker " << i << " stays in the nest";
        }
    }
}

// The nest's paths are the same whatever the seed.
struct NewNest : test::GameFixture {
    void SetUp() override { start_game(0); }
};

TEST_F(NewNest, EveryChamberPointIsReachableFromTheEntranceAndFromTheSurface) {
    NavMeshWorld* nav = scene.system<NavMeshWorld>();
    ASSERT_TRUE(nav->is_ready());
    const Transform& entrance = colony->nest_entrance->transform();
    // The mouth, and points out on the surface in front of it and beside it.
    for (const Vec3& from : {entrance.position(), entrance.position() + entrance.forward() * 8.0f,
                             entrance.position() + Vec3{-40.0f, 0.0f, 50.0f}}) {
        for (const Vec3& point : colony->nest_chambers) {
            const NavPath path = nav->calculate_path(from, point);
            EXPECT_EQ(path.status, NavPathStatus::complete)
                << "from " << from.x << " " << from.z << " to " << point.x << " " << point.y << " " << point.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NewColony, test::scenario_seeds(), test::seed_name);

}  // namespace
}  // namespace fm
