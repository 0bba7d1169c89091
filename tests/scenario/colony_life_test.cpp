// The colony's life in the real game scene, headless: foraging with a trail, guards, the dead.

#include <gtest/gtest.h>

#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "colony/colony_task_manager.hpp"
#include "content/placement.hpp"
#include "world/food_source.hpp"
#include "scenario/game_fixture.hpp"
#include "world/grabable_object.hpp"
#include "world/pheromon.hpp"

namespace fm {
namespace {

struct ColonyLife : test::SeededGame {};

TEST_P(ColonyLife, AForagerBringsAPieceToTheFoodStoreOnATrailToItsSource) {
    start_game(0);
    Ant_Brain* forager = nullptr;
    SceneObject* source = nullptr;
    for (int i = 0; i < 600 && !forager; ++i) {
        seconds(0.5);
        for (const Ref<Ant_Brain>& r : colony->fouragier_ant)
            if (r && r->is_pheromon_set && r->current_object_in_mandibula) {
                forager = r.get();
                source = r->current_destiantion_object.get();
            }
    }
    ASSERT_NE(forager, nullptr) << "no scout found fruit within five minutes";
    const Ref<SceneObject> piece = forager->current_object_in_mandibula;
    const Ref<Ant_Brain> watched = forager;
    for (int i = 0; i < 240 && watched && watched->current_object_in_mandibula == piece; ++i) seconds(0.5);
    ASSERT_TRUE(piece);
    ASSERT_FALSE(piece->transform().parent()) << "the piece was let go";
    const Vec3 store = colony->food_chamber->transform().position();
    EXPECT_LT(glm::distance(piece->transform().position(), store), 14.0f) << "dropped in the food store";
    EXPECT_NE(std::find(colony->food.begin(), colony->food.end(), piece), colony->food.end());
    int trail = 0;
    for (const Pheromon* p : scene.find_components<Pheromon>()) trail += p->targetObject.get() == source ? 1 : 0;
    EXPECT_GE(trail, 2) << "pheromones along the way point back to the source";
}

TEST_P(ColonyLife, GuardsPatrolTheEntranceFromTheStart) {
    start_game(2);  // 40 scouts: four guards
    seconds(9.0);
    const ColonyTaskManager* tasks = colony->task_manager.get();
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->guard_ants.size(), 4u);
    seconds(20.0);
    const Vec3 entrance = colony->nest_entrance_pos;
    for (const Ref<SceneObject>& g : tasks->guard_ants) {
        const Ant_Brain* a = g->get<Ant_Brain>();
        ASSERT_NE(a, nullptr);
        const Vec3 p = g->transform().position();
        EXPECT_EQ(a->state, ST_PATROL);
        EXPECT_LT(glm::length(Vec2{p.x - entrance.x, p.z - entrance.z}), 16.0f) << "within the patrol area";
    }
}

TEST_P(ColonyLife, ADeadAntsBodyIsCarriedToTheProteinStore) {
    start_game(0);
    seconds(20.0);
    std::vector<Ant_Brain*> out;
    for (const Ref<Ant_Brain>& r : colony->fouragier_ant)
        if (r && r->transform().position().z > 40.0f) out.push_back(r.get());
    ASSERT_GE(out.size(), 2u) << "two scouts out on the surface";
    // Whatever the victim was doing (it may die with a piece in its mandibles), its body stays
    // on the ground.
    Ant_Brain* victim = out[0];
    Ant_Brain* finder = out[1];
    SceneObject& body = victim->object();
    victim->Die();
    seconds(3.0);  // the body drops to the ground
    ASSERT_NE(body.get<Grabable_Object>(), nullptr);
    const float ground = body.transform().position().y;
    EXPECT_GT(ground, 100.0f) << "the body lies on the surface";
    // A scout with nothing to do and nothing in its mandibles comes by.
    finder->reset_brain();
    finder->stop();
    finder->wait(30.0f);
    frames(2);
    finder->state_list.clear();
    finder->transform().set_position(body.transform().position() + Vec3{0.0f, 0.5f, 1.0f});
    const Ref<SceneObject> corpse = &body;
    const Vec3 store = colony->protein_chamber->transform().position();
    auto delivered = [&] {
        return !corpse->transform().parent() && glm::distance(corpse->transform().position(), store) <= 14.0f;
    };
    // Carried means held in an ant's mandibles on the way; a body that fell out of the world
    // would be put in the store by the rescue of fallen objects without anyone carrying it.
    bool carried = false;
    float lowest = ground;
    for (int i = 0; i < 240 && corpse && !delivered(); ++i) {
        seconds(0.5);
        if (!corpse) break;
        Transform* holder = corpse->transform().parent();
        carried = carried || (holder && holder->root().object().get<Ant_Brain>());
        lowest = std::min(lowest, corpse->transform().position().y);
    }
    ASSERT_TRUE(corpse);
    EXPECT_TRUE(carried) << "an ant took the body into its mandibles";
    EXPECT_GT(lowest, 100.0f) << "the body never fell out of the world";
    EXPECT_TRUE(delivered()) << "carried to the protein store and let go there";
    EXPECT_NE(std::find(colony->protein_list.begin(), colony->protein_list.end(), corpse), colony->protein_list.end());
}

TEST_P(ColonyLife, AnInsectAtTheEntranceIsFoughtKilledCarriedHomeAndEaten) {
    start_game(2);
    SceneObject* spider = content::place_template(scene, "Spider", colony->nest_entrance_pos + Vec3{0.0f, 0.0f, 30.0f});
    ASSERT_NE(spider, nullptr);
    const Ref<SceneObject> body = spider;
    for (int i = 0; i < 480 && colony->killed_insect[1] == 0; ++i) seconds(0.5);
    ASSERT_EQ(colony->killed_insect[1], 1) << "the spider is killed by the ants";
    // Its body becomes a load that ants carry to the entrance, where it is a food source.
    const Food_Source* meal = nullptr;
    for (int i = 0; i < 480 && body && !meal; ++i) {
        seconds(0.5);
        meal = body ? body->get<Food_Source>() : nullptr;
    }
    ASSERT_NE(meal, nullptr) << "the carried body turned into a food source";
    EXPECT_LT(glm::distance(body->transform().position(), colony->nest_entrance_pos), 20.0f);
    const std::size_t protein_before = colony->protein_list.size();
    for (int i = 0; i < 240 && colony->protein_list.size() == protein_before; ++i) seconds(0.5);
    EXPECT_GT(colony->protein_list.size(), protein_before) << "pieces of it reach the protein store";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColonyLife, test::scenario_seeds(), test::seed_name);

}  // namespace
}  // namespace fm
