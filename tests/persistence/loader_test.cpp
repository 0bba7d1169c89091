/*
 * Checks how a new game is filled with ants. The loader waits 1.3 s, takes the world's size and
 * mode from a Game_Info object if there is one, and copies the worker and soldier templates into
 * the colony. The tests therefore make their choice first, let time pass, and then look at the
 * counts, castes, sizes and places of the ants.
 */
#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "frontend/game_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/entrance_apron.hpp"
#include "persistence/loader.hpp"

namespace fm {
namespace {

struct NewGame : test::AgentWorld, ::testing::Test {
    Loader& loader = scene.create("Loader").add<Loader>();
    SceneObject& screen = scene.create("LoadScreen");
    Data_Manager& data = scene.create("Saver").add<Data_Manager>();

    void SetUp() override {
        SceneObject& worker = make_ant({0, 0, 0}, 0, false).object();
        worker.set_name("Worker");
        // Templates are inactive, so the search in ants() does not count them; the first test
        // relies on this when it expects no ants yet.
        worker.set_active(false);
        SceneObject& soldier = make_ant({0, 0, 0}, 0, false).object();
        soldier.set_name("Soldier");
        // A scale other than 1 shows whether the size factor multiplies the template's own scale.
        soldier.transform().set_local_scale(Vec3{1.2f});
        soldier.set_active(false);
        loader.colony = &colony;
        loader.data = &data;
        loader.ant = &worker;
        loader.soldier = &soldier;
        loader.LoadScreen = &screen;
    }
    void choose(int size, int mode) {
        SceneObject& o = scene.create("Game_Info");
        Game_Info& info = o.add<Game_Info>();
        info.size = size;
        info.mode = mode;
    }
    std::vector<Ant_Brain*> ants() const {
        std::vector<Ant_Brain*> out;
        for (Ant_Brain* a : scene.find_components<Ant_Brain>()) out.push_back(a);
        return out;
    }
};

TEST_F(NewGame, WorldSizeSetsTheCountsAndTheAntsStandAtTheEntrance) {
    choose(0, 1);
    seconds(1.2);
    EXPECT_TRUE(ants().empty()) << "the world is built 1.3 s after the start";
    seconds(0.2);
    EXPECT_EQ(colony.fouragier_ant.size(), 8u);
    EXPECT_EQ(colony.nest_ant.size(), 4u);
    EXPECT_EQ(data.is_sandbox_mode, 1);
    for (const Ref<Ant_Brain>& a : colony.fouragier_ant) {
        EXPECT_TRUE(a->is_updating);
        EXPECT_EQ(a->caste, 0);
    }
    for (const Ref<Ant_Brain>& a : colony.nest_ant) {
        EXPECT_EQ(a->object().name(), "Worker(Clone)") << "nest ants never use the soldier template";
        EXPECT_EQ(a->caste, 1);
    }
    EXPECT_TRUE(screen.active_self());
    // This brings the time to 2.8 s, by when the load screen must be gone; at 1.4 s it was still
    // up.
    seconds(1.4);
    EXPECT_FALSE(screen.active_self());
}

TEST_F(NewGame, WithoutAChoiceTheScenesCountsHoldAndSizeFactorsStayInRange) {
    seconds(1.4);
    ASSERT_EQ(colony.fouragier_ant.size(), 50u);
    ASSERT_EQ(colony.nest_ant.size(), 50u);
    int from_soldier = 0;
    for (const Ref<Ant_Brain>& a : colony.fouragier_ant) {
        const bool soldier = a->object().name() == "Soldier(Clone)";
        from_soldier += soldier ? 1 : 0;
        // Dividing by the template's scale gives back the factor: a soldier of scale 1.5 had 1.5 /
        // 1.2 = 1.25.
        const float factor = a->transform().local_scale().x / (soldier ? 1.2f : 1.0f);
        EXPECT_GE(factor, soldier ? 1.0f : 0.7f);
        EXPECT_LE(factor, soldier ? 1.5f : 1.0f);
    }
    // A factor above 1 picks the soldier template: 5 in 8 on average.
    EXPECT_GT(from_soldier, 20);
    // Of 50 scouts, 31.25 are expected from the soldier template with a standard deviation of
    // about 3.4, so both bounds lie more than three deviations away.
    EXPECT_LT(from_soldier, 45);
}

TEST_F(NewGame, ANewColonyStandsSpreadOverTheApronNestAntsNearestTheMouth) {
    // Size 3 gives 70 foragers and 30 nest ants, the 100 expected below.
    choose(3, 0);
    seconds(1.4);
    std::vector<Vec3> at;
    for (const Ant_Brain* a : ants()) at.push_back(a->transform().position());
    ASSERT_EQ(at.size(), 100u);
    for (std::size_t i = 0; i < at.size(); ++i)
        for (std::size_t j = i + 1; j < at.size(); ++j)
            ASSERT_GE(glm::distance(at[i], at[j]), apron_spacing_across - 0.01f) << "two ants start in one place";
    float nest_ants_out = 0.0f, scouts_in = 1e9f;
    for (const Ref<Ant_Brain>& a : colony.nest_ant) nest_ants_out = std::max(nest_ants_out, a->transform().position().z);
    for (const Ref<Ant_Brain>& a : colony.fouragier_ant) scouts_in = std::min(scouts_in, a->transform().position().z);
    // The outermost nest ant stands no farther out than the innermost scout, so the nest ants hold
    // the nearest spots.
    EXPECT_LE(nest_ants_out, scouts_in);
    EXPECT_GT(scouts_in, colony.nest_entrance->transform().position().z) << "in front of the entrance";
}

TEST(WorldSizes, TableAndOutOfRangeSizes) {
    struct Case {
        int size, foragers, nest;
        bool known;
    };
    for (const Case& c : {Case{0, 8, 4, true}, Case{1, 18, 6, true}, Case{2, 40, 10, true}, Case{3, 70, 30, true},
                          Case{4, 50, 50, false}, Case{-1, 50, 50, false}}) {
        // The counts are passed in and out. An unknown size leaves them alone, so the 50s expected
        // for sizes 4 and -1 are these starting values, not a row of the table.
        std::int32_t f = 50, n = 50;
        EXPECT_EQ(Loader::counts_for_size(c.size, f, n), c.known);
        EXPECT_EQ(f, c.foragers);
        EXPECT_EQ(n, c.nest);
    }
}

}  // namespace
}  // namespace fm
