// The real game scene, headless: a new colony of the smallest size comes to life.

#include <gtest/gtest.h>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "scenario/game_fixture.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"

namespace fm {
namespace {

struct NewColony : test::GameFixture {
    void SetUp() override { start_game(0); }
    std::vector<Ant_Brain*> caste(const std::vector<Ref<Ant_Brain>>& list) const {
        std::vector<Ant_Brain*> out;
        for (const auto& r : list)
            if (r) out.push_back(r.get());
        return out;
    }
};

TEST_F(NewColony, ScoutsWanderTheSurfaceAndNestWorkersWalkBetweenChamberPoints) {
    ASSERT_EQ(colony->fouragier_ant.size(), 8u);
    ASSERT_EQ(colony->nest_ant.size(), 4u);
    std::size_t points = 0;
    for (Chamber* piece : scene.find_components<Chamber>())
        for (Transform* child : piece->transform().children()) points += child->object().compare_tag("pos_point");
    EXPECT_EQ(colony->nest_chambers.size(), points) << "each starting piece lists its points once";

    std::vector<float> start_z;
    for (Ant_Brain* a : caste(colony->fouragier_ant)) start_z.push_back(a->transform().position().z);
    std::vector<bool> reached(colony->nest_ant.size(), false);
    for (int second = 0; second < 90; ++second) {
        seconds(1.0);
        auto workers = caste(colony->nest_ant);
        for (std::size_t i = 0; i < workers.size(); ++i) reached[i] = reached[i] || workers[i]->is_At;
    }
    int out_on_surface = 0;
    for (Ant_Brain* a : caste(colony->fouragier_ant)) {
        const Vec3 p = a->transform().position();
        // A scout back at the entrance with a piece of food has been out too.
        out_on_surface += p.z > 25.0f || a->has_object_in_mandibula() ? 1 : 0;
        EXPECT_GT(p.y, 100.0f) << "nobody falls out of the world";
    }
    EXPECT_GE(out_on_surface, 6) << "scouts leave the entrance for the surface";
    for (Ant_Brain* a : caste(colony->nest_ant)) {
        const Vec3 p = a->transform().position();
        // A free nest worker that crosses a trail follows it out to the food; otherwise it keeps
        // to the nest.
        const bool on_a_food_errand = a->follow_pheromon || a->current_food_source;
        if (!on_a_food_errand) {
            EXPECT_LT(p.z, 20.0f) << "nest workers stay in the nest";
        }
    }
    int arrivals = 0;
    for (bool r : reached) arrivals += r ? 1 : 0;
    EXPECT_GE(arrivals, 3) << "nest workers reach their chamber points";
}

TEST_F(NewColony, EveryChamberPointIsReachableFromTheEntranceAndFromTheSurface) {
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

}  // namespace
}  // namespace fm
